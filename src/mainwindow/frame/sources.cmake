# The frame: its window, bars, menus, output pane and the small dialogs it owns.
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/toolbarstrip.h ${CMAKE_CURRENT_LIST_DIR}/toolbarstrip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windowbar.h ${CMAKE_CURRENT_LIST_DIR}/windowbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statuspanels.h ${CMAKE_CURRENT_LIST_DIR}/statuspanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outputpane.h ${CMAKE_CURRENT_LIST_DIR}/outputpane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mdiarrange.h ${CMAKE_CURRENT_LIST_DIR}/mdiarrange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainmenus.h ${CMAKE_CURRENT_LIST_DIR}/mainmenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpmenu.h ${CMAKE_CURRENT_LIST_DIR}/helpmenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browserbar.h ${CMAKE_CURRENT_LIST_DIR}/browserbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmwindows.h ${CMAKE_CURRENT_LIST_DIR}/frmwindows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmabout.h ${CMAKE_CURRENT_LIST_DIR}/frmabout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmclipboard.h ${CMAKE_CURRENT_LIST_DIR}/frmclipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmmain.h ${CMAKE_CURRENT_LIST_DIR}/frmmain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmmainproject.cpp
)
