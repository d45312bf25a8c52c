# Checks which headers the files of one layer include; run with cmake -P.
#   -DRULE=qvcore    -DINPUTS=<file GENERATE'd by this folder's CMake list>
#       A file of qvcore includes only C++ standard headers, QtCore headers, the few system
#       headers named below, and headers of qvcore itself.
#   -DRULE=document  -DSOURCE_ROOT=<src folder>
#       No file under document/ includes a header of mainwindow/.
#   -DRULE=dialogs   -DSOURCE_ROOT=<src folder>
#       No file under the dialogs' folders (markupdialogs/, newpages/, options/, external/,
#       internet/) includes a header of mainwindow/.
#   -DRULE=qscintilla  -DSOURCE_ROOT=<src folder>  -DINPUTS=<file GENERATE'd by this folder's list>
#       Only the files of the editor library (qveditor) include QScintilla's headers.
#   -DRULE=mainwindow  -DSOURCE_ROOT=<src folder>
#       Each sub-folder of mainwindow/ includes only the sub-folders below it in the order
#       named here, so no two of them include each other.
# Every forbidden include is reported as file:line with the header it names.
cmake_minimum_required(VERSION 3.21)

set(cxx_headers
  algorithm any array atomic bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes
  climits clocale cmath codecvt complex condition_variable csetjmp csignal cstdarg cstddef cstdint
  cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution filesystem
  forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream
  iterator limits list locale map memory memory_resource mutex new numeric optional ostream queue
  random ratio regex scoped_allocator set shared_mutex sstream stack stdexcept streambuf string
  string_view system_error thread tuple type_traits typeindex typeinfo unordered_map
  unordered_set utility valarray variant vector
  assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h signal.h
  stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h wctype.h)
# What QtCore does not wrap: the user database, the kernel's name and release, and the names
# of exception types. Add a header here only for such a call, never for a library.
set(system_headers unistd.h fcntl.h pwd.h sys/utsname.h cxxabi.h)

# The lines of a file, numbered from 1 by their position in the list. Characters that CMake's
# lists treat specially never occur in an include's name, so they become blanks.
function(read_lines file out)
  file(READ "${file}" text)
  foreach(special "\\" ";" "[" "]" "\r")
    string(REPLACE "${special}" " " text "${text}")
  endforeach()
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Calls check_include(file line delimiter name) for every #include of a file.
macro(for_each_include file)
  read_lines("${file}" _lines)
  set(_number 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _number "${_number} + 1")
    if(_line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
      check_include("${file}" ${_number} "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
    endif()
  endforeach()
endmacro()

# The files a quoted include can mean: beside the including file, then below each root.
function(candidates file name roots out)
  get_filename_component(dir "${file}" DIRECTORY)
  set(found)
  foreach(root "${dir}" ${roots})
    get_filename_component(path "${name}" ABSOLUTE BASE_DIR "${root}")
    list(APPEND found "${path}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(problems)
macro(forbid file number delimiter name why)
  if(delimiter STREQUAL "<")
    set(_shown "<${name}>")
  else()
    set(_shown "\"${name}\"")
  endif()
  list(APPEND problems "${file}:${number}: includes ${_shown}, ${why}")
endmacro()

if(RULE STREQUAL "qvcore")
  include("${INPUTS}")
  set(qtcore_dirs)
  foreach(dir IN LISTS QTCORE_INCLUDE_DIRS)
    get_filename_component(leaf "${dir}" NAME)
    if(leaf STREQUAL "QtCore")
      list(APPEND qtcore_dirs "${dir}")
    endif()
  endforeach()
  if(NOT qtcore_dirs)
    message(FATAL_ERROR "QtCore's include folder is not among ${QTCORE_INCLUDE_DIRS}")
  endif()

  # qvcore's own headers: those it lists and those beside the files it compiles.
  set(compiled)
  set(own_headers)
  foreach(source IN LISTS QVCORE_SOURCES)
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${QVCORE_SOURCE_DIR}")
    if(source MATCHES "_autogen/")
      continue()
    elseif(source MATCHES "\\.(h|hpp)$")
      list(APPEND own_headers "${source}")
    elseif(source MATCHES "\\.cpp$")
      list(APPEND compiled "${source}")
      string(REGEX REPLACE "\\.cpp$" ".h" beside "${source}")
      if(EXISTS "${beside}")
        list(APPEND own_headers "${beside}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES own_headers)

  function(check_include file number delimiter name)
    if(delimiter STREQUAL "<")
      if(name IN_LIST cxx_headers OR name IN_LIST system_headers)
        return()
      endif()
      string(REGEX REPLACE "^QtCore/" "" inside "${name}")
      foreach(dir IN LISTS qtcore_dirs)
        if(EXISTS "${dir}/${inside}" AND NOT IS_DIRECTORY "${dir}/${inside}")
          return()
        endif()
      endforeach()
    endif()
    candidates("${file}" "${name}" "${QVCORE_INCLUDE_DIRS}" paths)
    foreach(path IN LISTS paths)
      if(path IN_LIST own_headers)
        return()
      endif()
    endforeach()
    forbid("${file}" ${number} "${delimiter}" "${name}"
           "which is not a C++ standard header, a QtCore header or a header of qvcore")
    set(problems "${problems}" PARENT_SCOPE)
  endfunction()

  foreach(file IN LISTS compiled own_headers)
    for_each_include("${file}")
  endforeach()
  set(what "qvcore must build on QtCore alone")
elseif(RULE STREQUAL "document" OR RULE STREQUAL "dialogs")
  if(RULE STREQUAL "document")
    set(folders document)
    set(what "a document asks its frame through the document host, never through the frame's headers")
  else()
    set(folders markupdialogs newpages options external internet)
    set(what "a dialog reaches the document through the insertion interface, never through the frame's headers")
  endif()
  get_filename_component(SOURCE_ROOT "${SOURCE_ROOT}" ABSOLUTE)
  set(frame "${SOURCE_ROOT}/mainwindow/")
  function(check_include file number delimiter name)
    candidates("${file}" "${name}" "${SOURCE_ROOT}" paths)
    foreach(path IN LISTS paths)
      string(FIND "${path}" "${frame}" at)
      if(at EQUAL 0 AND EXISTS "${path}")
        forbid("${file}" ${number} "${delimiter}" "${name}" "a header of the frame (mainwindow/)")
        set(problems "${problems}" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endfunction()

  set(patterns)
  foreach(folder IN LISTS folders)
    list(APPEND patterns "${SOURCE_ROOT}/${folder}/*.h" "${SOURCE_ROOT}/${folder}/*.cpp")
  endforeach()
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${patterns})
  foreach(file IN LISTS files)
    for_each_include("${file}")
  endforeach()
elseif(RULE STREQUAL "qscintilla")
  include("${INPUTS}")
  get_filename_component(SOURCE_ROOT "${SOURCE_ROOT}" ABSOLUTE)
  set(editor_files)
  foreach(source IN LISTS QVEDITOR_SOURCES)
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${QVEDITOR_SOURCE_DIR}")
    list(APPEND editor_files "${source}")
    if(source MATCHES "\\.cpp$")
      string(REGEX REPLACE "\\.cpp$" ".h" beside "${source}")
      list(APPEND editor_files "${beside}")
    endif()
  endforeach()
  function(check_include file number delimiter name)
    if(name MATCHES "^Qsci/" AND NOT file IN_LIST editor_files)
      forbid("${file}" ${number} "${delimiter}" "${name}" "a header of QScintilla outside the editor")
      set(problems "${problems}" PARENT_SCOPE)
    endif()
  endfunction()
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${SOURCE_ROOT}/*.h" "${SOURCE_ROOT}/*.cpp")
  foreach(file IN LISTS files)
    for_each_include("${file}")
  endforeach()
  set(what "only the editor's own files may use QScintilla; everything else goes through htmText")
elseif(RULE STREQUAL "mainwindow")
  get_filename_component(SOURCE_ROOT "${SOURCE_ROOT}" ABSOLUTE)
  # From the bottom up: a folder may include the folders before it.
  set(order commands frame insertion editmenu colorpicker lifecycle explorer project external console startup)
  function(check_include file number delimiter name)
    string(REGEX MATCH "/mainwindow/([^/]+)/[^/]+$" _ "${file}")
    set(own "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "^mainwindow/([^/]+)/")
      return()
    endif()
    set(other "${CMAKE_MATCH_1}")
    list(FIND order "${own}" own_at)
    list(FIND order "${other}" other_at)
    if(own_at EQUAL -1)
      forbid("${file}" ${number} "${delimiter}" "${name}" "from a folder that is not in the order (add '${own}')")
    elseif(other_at EQUAL -1)
      forbid("${file}" ${number} "${delimiter}" "${name}" "a folder that is not in the order (add '${other}')")
    elseif(other_at GREATER own_at)
      forbid("${file}" ${number} "${delimiter}" "${name}" "a header of ${other}/, which stands above ${own}/")
    else()
      return()
    endif()
    set(problems "${problems}" PARENT_SCOPE)
  endfunction()
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${SOURCE_ROOT}/mainwindow/*.h" "${SOURCE_ROOT}/mainwindow/*.cpp")
  foreach(file IN LISTS files)
    for_each_include("${file}")
  endforeach()
  string(REPLACE ";" ", " shown_order "${order}")
  set(what "the frame's folders depend only downwards (${shown_order}, from the bottom)")
else()
  message(FATAL_ERROR "RULE must be qvcore, document, dialogs, qscintilla or mainwindow, not '${RULE}'")
endif()

if(problems)
  # Printed as they are, one per line, so an editor can jump to each.
  foreach(problem IN LISTS problems)
    message(NOTICE "${problem}")
  endforeach()
  list(LENGTH problems count)
  message(FATAL_ERROR "${count} forbidden include(s): ${what}.")
endif()
