# The source and preview views: where the preview is written and loaded from, the link under
# the caret, the per-window preview controller and the frame's Browser tool bar.
target_sources(qvcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/getlink.h ${CMAKE_CURRENT_LIST_DIR}/getlink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/previewrules.h ${CMAKE_CURRENT_LIST_DIR}/previewrules.cpp)
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/docpreview.h ${CMAKE_CURRENT_LIST_DIR}/docpreview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmdocumentlink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/browserbar.h ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/browserbar.cpp)
