# The list of help files, and the manual as the build made it.
qv_add_test(test_helpfiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_helpfiles.cpp)
qv_add_test(test_helpmanual SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_helpmanual.cpp LIBS Qt6::Help)
add_dependencies(test_helpmanual manual)
