qv_add_test(test_webaddress SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_webaddress.cpp)
# Every test that starts the browser engine lives in this one program, so it starts once.
qv_add_test(test_pageview UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_webdoc.cpp LIBS Qt6::WebEngineWidgets)
