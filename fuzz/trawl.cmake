qv_add_fuzzer(fuzz_trawl_config SOURCES fuzz_trawl_config.cpp LIBS trawlcore)
qv_add_fuzzer(fuzz_trawl_search SOURCES fuzz_trawl_search.cpp LIBS trawlcore)
