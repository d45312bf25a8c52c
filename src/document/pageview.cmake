# The page view: the adapter over the browser view and its offline switch. The browser engine
# itself is a module loaded when the first page view is shown, so a run that shows no page
# never maps the engine's libraries.
target_sources(qvcore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/webaddress.h ${CMAKE_CURRENT_LIST_DIR}/webaddress.cpp)
target_sources(qvui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/browserengine.h
  ${CMAKE_CURRENT_LIST_DIR}/webdoc.h ${CMAKE_CURRENT_LIST_DIR}/webdoc.cpp)
target_compile_definitions(qvui PRIVATE QV_BROWSER_MODULE_DIR="${QV_PROGRAM_DIR}")

add_library(qvbrowser MODULE ${CMAKE_CURRENT_LIST_DIR}/browsermodule.cpp ${CMAKE_CURRENT_LIST_DIR}/browserengine.h)
target_include_directories(qvbrowser PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(qvbrowser PRIVATE Qt6::WebEngineWidgets)
set_target_properties(qvbrowser PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${QV_PROGRAM_DIR} CXX_VISIBILITY_PRESET hidden)
install(TARGETS qvbrowser LIBRARY DESTINATION ${QV_INSTALL_DIR})
add_dependencies(qvui qvbrowser)
