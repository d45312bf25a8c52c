# The program's start: the paths, the frame and the one place its controllers are made, and the
# hand-over of a later start's files to the program that runs.
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/appmain.h ${CMAKE_CURRENT_LIST_DIR}/appmain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assembly.h ${CMAKE_CURRENT_LIST_DIR}/assembly.cpp
  ${CMAKE_CURRENT_LIST_DIR}/singleinstance.h ${CMAKE_CURRENT_LIST_DIR}/singleinstance.cpp
)
