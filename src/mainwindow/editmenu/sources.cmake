# The Edit menu, the whole-document transforms, inserting a file and the Macros menu.
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/doctransform.h ${CMAKE_CURRENT_LIST_DIR}/doctransform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editmenu.h ${CMAKE_CURRENT_LIST_DIR}/editmenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/insertfromfile.h ${CMAKE_CURRENT_LIST_DIR}/insertfromfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macrocommands.h ${CMAKE_CURRENT_LIST_DIR}/macrocommands.cpp
)
