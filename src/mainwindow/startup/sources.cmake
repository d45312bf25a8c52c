# The program's start: the paths, the frame and the one place its controllers are made.
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/appmain.h ${CMAKE_CURRENT_LIST_DIR}/appmain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assembly.h ${CMAKE_CURRENT_LIST_DIR}/assembly.cpp
)
