# The markup catalogue: the Format and Insert menus and the markup tool bars.
target_sources(qvcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/markupfragments.h ${CMAKE_CURRENT_LIST_DIR}/markupfragments.cpp
)
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/markupcommands.h ${CMAKE_CURRENT_LIST_DIR}/markupcommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markupmenus.h ${CMAKE_CURRENT_LIST_DIR}/markupmenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markuptoolbars.h ${CMAKE_CURRENT_LIST_DIR}/markuptoolbars.cpp
)
