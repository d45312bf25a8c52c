# The page view: the adapter over the browser view and its offline switch.
target_sources(qvcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/webaddress.h ${CMAKE_CURRENT_LIST_DIR}/webaddress.cpp)
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/offlineinterceptor.h ${CMAKE_CURRENT_LIST_DIR}/offlineinterceptor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/webdoc.h ${CMAKE_CURRENT_LIST_DIR}/webdoc.cpp)
