# Tests of the document window, loading and saving.
qv_add_test(test_docfiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_docfiles.cpp)
