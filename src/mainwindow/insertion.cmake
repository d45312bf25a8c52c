# The insertion engine: its rules in qvcore; the frame's operations and the tag boxes in qvui.
target_sources(qvcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/insertion.h ${CMAKE_CURRENT_LIST_DIR}/insertion.cpp
)
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmmaininsertion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tagbox.h ${CMAKE_CURRENT_LIST_DIR}/tagbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tagboxes.h ${CMAKE_CURRENT_LIST_DIR}/tagboxes.cpp
)
