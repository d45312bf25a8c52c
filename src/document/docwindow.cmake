# The document window, loading and saving. Rules without a window go to qvcore.
target_sources(qvcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/filetype.h ${CMAKE_CURRENT_LIST_DIR}/filetype.cpp
  ${CMAKE_CURRENT_LIST_DIR}/docrules.h ${CMAKE_CURRENT_LIST_DIR}/docrules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textcodec.h ${CMAKE_CURRENT_LIST_DIR}/textcodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lineends.h ${CMAKE_CURRENT_LIST_DIR}/lineends.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editlog.h ${CMAKE_CURRENT_LIST_DIR}/editlog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpfiles.h ${CMAKE_CURRENT_LIST_DIR}/helpfiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recoveryfile.h ${CMAKE_CURRENT_LIST_DIR}/recoveryfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recoverystore.h ${CMAKE_CURRENT_LIST_DIR}/recoverystore.cpp
)
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/documenthost.h ${CMAKE_CURRENT_LIST_DIR}/framedocument.h
  ${CMAKE_CURRENT_LIST_DIR}/documentinsertion.h
  ${CMAKE_CURRENT_LIST_DIR}/frmdocument.h ${CMAKE_CURRENT_LIST_DIR}/frmdocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmdocumentmenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/documentrecovery.h ${CMAKE_CURRENT_LIST_DIR}/documentrecovery.cpp
)
