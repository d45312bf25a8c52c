# Tests of the Edit menu, the whole-document transforms and the colour picker.
qv_add_test(test_editmenu UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/editfixture.h ${CMAKE_CURRENT_LIST_DIR}/test_editmenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_colorpicker.cpp LIBS qvui qvtest_dialogs)
