# Harnesses of the HTML toolkit: picture headers, link extraction and the entity table.
qv_add_fuzzer(fuzz_picdim SOURCES fuzz_picdim.cpp LIBS qvcore)
qv_add_fuzzer(fuzz_parselinks SOURCES fuzz_parselinks.cpp LIBS qvcore)
qv_add_fuzzer(fuzz_spechar SOURCES fuzz_spechar.cpp LIBS qvcore)
