# Harnesses of the external programs: the find in files folder list.
qv_add_fuzzer(fuzz_ffpaths SOURCES fuzz_ffpaths.cpp LIBS qvcore)
