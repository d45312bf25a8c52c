# Context help: the Help menu, the help files dialog, F1 and the help window over the built manual.
qv_add_test(test_help UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/lifecyclefixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_help.cpp LIBS qvtest_dialogs qvui Qt6::Test Qt6::Help)
add_dependencies(test_help manual)
