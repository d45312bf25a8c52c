qv_add_test(test_insertionrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_insertionrules.cpp)
