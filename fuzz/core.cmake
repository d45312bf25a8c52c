qv_add_fuzzer(fuzz_ini SOURCES fuzz_ini.cpp LIBS qvcore)
qv_add_fuzzer(fuzz_openrequest SOURCES fuzz_openrequest.cpp LIBS qvcore)
