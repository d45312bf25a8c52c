# Tests of the source editor and the shared editor settings.
qv_add_test(test_editor UI SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/editorfixture.h
  ${CMAKE_CURRENT_LIST_DIR}/editorprobe.h
  ${CMAKE_CURRENT_LIST_DIR}/test_htmtext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_plainview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_macros.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_editordialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_editsettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_viewmenu.cpp)
# Counting columns and cells, without a window, against a text in a byte array.
qv_add_test(test_textcounts SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/bytetext.h
  ${CMAKE_CURRENT_LIST_DIR}/test_cellmeasure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_positioncounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_completionrules.cpp)
# The macro and key table files and the macro steps inside, without a window.
qv_add_test(test_macrofiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_macrofiles.cpp)
