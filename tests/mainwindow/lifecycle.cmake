# Tests of opening, saving and closing documents and of following links.
qv_add_test(test_lifecyclerules SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_lifecyclerules.cpp)
qv_add_test(test_lifecycle UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/lifecyclefixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_lifecycle_open.cpp ${CMAKE_CURRENT_LIST_DIR}/test_lifecycle_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_lifecycle_recovery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_lifecycle_link.cpp ${CMAKE_CURRENT_LIST_DIR}/test_focus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_commands.cpp ${CMAKE_CURRENT_LIST_DIR}/test_macrocommands.cpp
  LIBS qvtest_dialogs qvui)
qv_add_test(test_project UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/lifecyclefixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_project.cpp LIBS qvtest_dialogs qvui qvtest_loopback)
qv_add_test(test_explorer UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/lifecyclefixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_explorer.cpp LIBS qvtest_dialogs qvui Qt6::Test)
qv_add_test(test_external_commands UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/lifecyclefixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_external.cpp LIBS qvtest_dialogs qvui)
