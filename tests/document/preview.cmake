# The preview's rules and the link finder, without a window.
qv_add_test(test_previewrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_getlink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_previewrules.cpp ${CMAKE_CURRENT_LIST_DIR}/test_livepreviewschedule.cpp
  LIBS Qt6::Test)
# Source and preview of real document windows with the browser engine; one program, so the
# engine starts once.
qv_add_test(test_preview UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_livepreview.cpp LIBS qvui Qt6::WebEngineWidgets)
