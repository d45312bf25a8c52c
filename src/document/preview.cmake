# The source and preview views: where the preview is written and loaded from, the link under
# the caret and the per-window preview controller.
target_sources(qvcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/getlink.h ${CMAKE_CURRENT_LIST_DIR}/getlink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/previewrules.h ${CMAKE_CURRENT_LIST_DIR}/previewrules.cpp)
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/docpreview.h ${CMAKE_CURRENT_LIST_DIR}/docpreview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmdocumentlink.cpp)
