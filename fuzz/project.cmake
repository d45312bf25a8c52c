qv_add_fuzzer(fuzz_projectfile SOURCES fuzz_projectfile.cpp LIBS qvcore)
