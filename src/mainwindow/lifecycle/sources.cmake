# Opening, saving and closing documents, the recent list, the document tool bar and the frame's
# side of the project.
target_sources(qvcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/recentfiles.h ${CMAKE_CURRENT_LIST_DIR}/recentfiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/datetimetext.h ${CMAKE_CURRENT_LIST_DIR}/datetimetext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/docfilefilter.h ${CMAKE_CURRENT_LIST_DIR}/docfilefilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templatetext.h ${CMAKE_CURRENT_LIST_DIR}/templatetext.cpp
)
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/doclifecycle.h ${CMAKE_CURRENT_LIST_DIR}/doclifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/doclifecyclelink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/doctoolbar.h ${CMAKE_CURRENT_LIST_DIR}/doctoolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filemenucommands.h ${CMAKE_CURRENT_LIST_DIR}/filemenucommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filepropertiesdialog.h ${CMAKE_CURRENT_LIST_DIR}/filepropertiesdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmmainproject.cpp
)
