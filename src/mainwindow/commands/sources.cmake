# The command registry and the menu layout: every command of the program, once.
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/commandregistry.h ${CMAKE_CURRENT_LIST_DIR}/commandregistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menulayout.h ${CMAKE_CURRENT_LIST_DIR}/menulayout.cpp
)
