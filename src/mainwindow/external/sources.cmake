# The outside programs the View and Extras menus start, and the local web server's commands.
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/externalcommands.h ${CMAKE_CURRENT_LIST_DIR}/externalcommands.cpp
)
