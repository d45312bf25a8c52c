# The console programs in the output pane, and find in files with the real tool.
qv_add_test(test_console UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/lifecyclefixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_console.cpp ${CMAKE_CURRENT_LIST_DIR}/test_tools.cpp LIBS qvtest_dialogs qvui Qt6::Test)
