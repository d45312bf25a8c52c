# The source editor: the adapter over QScintilla, its dialogs and the shared editor settings.
# Counting columns and cells needs no window: it reads the text through TextSource.
target_sources(qvcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/editorkeys.h ${CMAKE_CURRENT_LIST_DIR}/editorkeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textsource.h
  ${CMAKE_CURRENT_LIST_DIR}/columncache.h
  ${CMAKE_CURRENT_LIST_DIR}/utf8scan.h
  ${CMAKE_CURRENT_LIST_DIR}/positioncounter.h ${CMAKE_CURRENT_LIST_DIR}/positioncounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macrofiles.h ${CMAKE_CURRENT_LIST_DIR}/macrofiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cellmeasure.h ${CMAKE_CURRENT_LIST_DIR}/cellmeasure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/completionrules.h ${CMAKE_CURRENT_LIST_DIR}/completionrules.cpp)
target_sources(qveditor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/htmrange.h
  ${CMAKE_CURRENT_LIST_DIR}/htmtextitems.h
  ${CMAKE_CURRENT_LIST_DIR}/htmtext.h ${CMAKE_CURRENT_LIST_DIR}/htmtext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sourcewidget.h ${CMAKE_CURRENT_LIST_DIR}/sourcewidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmtextprivate.h
  ${CMAKE_CURRENT_LIST_DIR}/htmtextcommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmtextevents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmtexttyping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmintelli.h ${CMAKE_CURRENT_LIST_DIR}/frmintelli.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tagcompletion.h ${CMAKE_CURRENT_LIST_DIR}/tagcompletion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typedentities.h ${CMAKE_CURRENT_LIST_DIR}/typedentities.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editorappearance.h ${CMAKE_CURRENT_LIST_DIR}/editorappearance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macrostore.h ${CMAKE_CURRENT_LIST_DIR}/macrostore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editorextras.h ${CMAKE_CURRENT_LIST_DIR}/editorextras.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keybindingsdialog.h ${CMAKE_CURRENT_LIST_DIR}/keybindingsdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macroslotdialog.h ${CMAKE_CURRENT_LIST_DIR}/macroslotdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scitextsource.h ${CMAKE_CURRENT_LIST_DIR}/scitextsource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plainview.h ${CMAKE_CURRENT_LIST_DIR}/plainview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plainviewediting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lexerbasic.h ${CMAKE_CURRENT_LIST_DIR}/lexerbasic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lexerstyles.h ${CMAKE_CURRENT_LIST_DIR}/lexerstyles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/finddialog.h ${CMAKE_CURRENT_LIST_DIR}/finddialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gotolinedialog.h ${CMAKE_CURRENT_LIST_DIR}/gotolinedialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editorpropsdialog.h ${CMAKE_CURRENT_LIST_DIR}/editorpropsdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editsettings.h ${CMAKE_CURRENT_LIST_DIR}/editsettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busypointer.h)
