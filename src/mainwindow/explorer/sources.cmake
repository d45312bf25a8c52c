# The explorer: files, the project tree, code snippets and a preview in a dock window.
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmdock.h ${CMAKE_CURRENT_LIST_DIR}/frmdock.cpp
)
