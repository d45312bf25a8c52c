# The console programs the frame runs into its output pane, and find in files.
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/consolecommands.h ${CMAKE_CURRENT_LIST_DIR}/consolecommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlcheckcommand.h ${CMAKE_CURRENT_LIST_DIR}/htmlcheckcommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolcommands.h ${CMAKE_CURRENT_LIST_DIR}/toolcommands.cpp
)
