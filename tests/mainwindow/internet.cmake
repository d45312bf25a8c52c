# File > URL... and the update check, against a web server of the test's own.
qv_add_test(test_internet UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/lifecyclefixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_internet.cpp LIBS qvtest_dialogs qvui qvtest_loopback qvversion Qt6::Test)
