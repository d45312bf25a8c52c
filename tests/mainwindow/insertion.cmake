qv_add_test(test_insertionrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_insertionrules.cpp)
qv_add_test(test_insertion UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_insertion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/framefixture.h)
