# Insertion and markup: the insertion engine (rules in qvcore), the frame's insert operations,
# the tag boxes, and the Format and Insert menus with the markup tool bars.
target_sources(qvcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/insertion.h ${CMAKE_CURRENT_LIST_DIR}/insertion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markupfragments.h ${CMAKE_CURRENT_LIST_DIR}/markupfragments.cpp
)
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmmaininsertion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tagbox.h ${CMAKE_CURRENT_LIST_DIR}/tagbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tagboxes.h ${CMAKE_CURRENT_LIST_DIR}/tagboxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markupcommands.h ${CMAKE_CURRENT_LIST_DIR}/markupcommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markupmenus.h ${CMAKE_CURRENT_LIST_DIR}/markupmenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markuptoolbars.h ${CMAKE_CURRENT_LIST_DIR}/markuptoolbars.cpp
)
