# Harnesses of the markup dialogs' readers: the BODY start tag and the meta elements.
qv_add_fuzzer(fuzz_bodytag SOURCES fuzz_bodytag.cpp LIBS qvcore)
qv_add_fuzzer(fuzz_metatags SOURCES fuzz_metatags.cpp LIBS qvcore)
qv_add_fuzzer(fuzz_urlshortcut SOURCES fuzz_urlshortcut.cpp LIBS qvcore)
