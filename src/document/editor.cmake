# The source editor: the adapter over QScintilla, its dialogs and the shared editor settings.
target_sources(qvcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/editorkeys.h ${CMAKE_CURRENT_LIST_DIR}/editorkeys.cpp)
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/htmrange.h
  ${CMAKE_CURRENT_LIST_DIR}/htmtext.h ${CMAKE_CURRENT_LIST_DIR}/htmtext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmtextcommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plainview.h ${CMAKE_CURRENT_LIST_DIR}/plainview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utf8scan.h
  ${CMAKE_CURRENT_LIST_DIR}/lexerbasic.h ${CMAKE_CURRENT_LIST_DIR}/lexerbasic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lexerstyles.h ${CMAKE_CURRENT_LIST_DIR}/lexerstyles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/finddialog.h ${CMAKE_CURRENT_LIST_DIR}/finddialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gotolinedialog.h ${CMAKE_CURRENT_LIST_DIR}/gotolinedialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editorpropsdialog.h ${CMAKE_CURRENT_LIST_DIR}/editorpropsdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editsettings.h ${CMAKE_CURRENT_LIST_DIR}/editsettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busypointer.h)
