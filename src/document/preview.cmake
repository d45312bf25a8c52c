# The source and preview views: where the preview is written and loaded from, the link under
# the caret and the per-window preview controller.
target_sources(qvcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/getlink.h ${CMAKE_CURRENT_LIST_DIR}/getlink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/previewrules.h ${CMAKE_CURRENT_LIST_DIR}/previewrules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/livepreviewschedule.h ${CMAKE_CURRENT_LIST_DIR}/livepreviewschedule.cpp)
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/docpreview.h ${CMAKE_CURRENT_LIST_DIR}/docpreview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/livepreview.h ${CMAKE_CURRENT_LIST_DIR}/livepreview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmdocumentlink.cpp)
