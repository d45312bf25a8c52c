qv_add_fuzzer(fuzz_updateinfo SOURCES fuzz_updateinfo.cpp LIBS qvcore)
