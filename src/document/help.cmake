# Context help: the help window over Qt Help and the dialog of the user's help files. The list
# of help files and its rules are in qvcore (CMakeLists.txt).
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/helpwindow.h ${CMAKE_CURRENT_LIST_DIR}/helpwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmfiletype.h ${CMAKE_CURRENT_LIST_DIR}/frmfiletype.cpp
)
target_link_libraries(qvui PUBLIC Qt6::Help)
