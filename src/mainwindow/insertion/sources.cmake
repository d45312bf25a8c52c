# Insertion and markup: the insertion engine behind the dialogs' insertion interface (its rules
# are in html/), the tag boxes, and the Format and Insert menus with the markup tool bars.
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/windowinsertion.h ${CMAKE_CURRENT_LIST_DIR}/windowinsertion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frameinsertion.h ${CMAKE_CURRENT_LIST_DIR}/frameinsertion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tagbox.h ${CMAKE_CURRENT_LIST_DIR}/tagbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tagboxes.h ${CMAKE_CURRENT_LIST_DIR}/tagboxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markupcommands.h ${CMAKE_CURRENT_LIST_DIR}/markupcommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markupmenus.h ${CMAKE_CURRENT_LIST_DIR}/markupmenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markuptoolbars.h ${CMAKE_CURRENT_LIST_DIR}/markuptoolbars.cpp
)
