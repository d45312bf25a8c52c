# The colour tool bar, its palettes, the screen picker and its tool tip.
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/colorpicker.h ${CMAKE_CURRENT_LIST_DIR}/colorpicker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmtooltip.h ${CMAKE_CURRENT_LIST_DIR}/frmtooltip.cpp
)
