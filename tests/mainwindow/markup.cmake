# Tests of the markup catalogue: the Format and Insert menus and the markup tool bars.
qv_add_test(test_markup UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_markup.cpp LIBS qvtest_dialogs qvui)
