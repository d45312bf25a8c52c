# The explorer: files, the project tree, code snippets and a preview in a dock window.
target_sources(qvcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/explorerrules.h ${CMAKE_CURRENT_LIST_DIR}/explorerrules.cpp
)
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmdock.h ${CMAKE_CURRENT_LIST_DIR}/frmdock.cpp
)
