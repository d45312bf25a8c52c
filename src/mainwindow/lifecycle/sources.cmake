# Opening, saving and closing documents, the File menu and the document tool bar.
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/doclifecycle.h ${CMAKE_CURRENT_LIST_DIR}/doclifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/doclifecyclelink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/doclifecyclerecovery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/doctoolbar.h ${CMAKE_CURRENT_LIST_DIR}/doctoolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filemenucommands.h ${CMAKE_CURRENT_LIST_DIR}/filemenucommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filepropertiesdialog.h ${CMAKE_CURRENT_LIST_DIR}/filepropertiesdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/internetcommands.h ${CMAKE_CURRENT_LIST_DIR}/internetcommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recoverydialog.h ${CMAKE_CURRENT_LIST_DIR}/recoverydialog.cpp
)
