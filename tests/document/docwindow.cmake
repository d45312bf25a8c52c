# Tests of the document window, loading and saving.
qv_add_test(test_docfiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_docfiles.cpp ${CMAKE_CURRENT_LIST_DIR}/filebytes.h)
qv_add_test(test_docwindow UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_docwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../controls/scripteddialogs.cpp ${CMAKE_CURRENT_LIST_DIR}/../controls/scripteddialogs.h
  LIBS qvui)
# The tag list and the typed entities, in document windows of a frame.
qv_add_test(test_typingaids UI SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_typingaids.cpp LIBS qvui)
# The recovery store: its files, its worker and which runs a start offers.
qv_add_test(test_recoverystore SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_recoverystore.cpp)
