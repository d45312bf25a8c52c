# The Project menu, the project file's life in the frame and the project options dialog.
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/projectcommands.h ${CMAKE_CURRENT_LIST_DIR}/projectcommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmprojoptions.h ${CMAKE_CURRENT_LIST_DIR}/frmprojoptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmchecklinks.h ${CMAKE_CURRENT_LIST_DIR}/frmchecklinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmcheckprojectlinks.h ${CMAKE_CURRENT_LIST_DIR}/frmcheckprojectlinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linkrows.h ${CMAKE_CURRENT_LIST_DIR}/linkrows.cpp
)
