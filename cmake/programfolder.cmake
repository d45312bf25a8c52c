# Where `cmake --install` puts the program folder (the executables beside their read-only data).
# Below /usr and /usr/local it is lib/quorvel, the place of a program's private files there;
# below any other prefix (/opt, a folder of the user's) it is quorvel/, a folder of its own.
# The prefix is known only when installing (`--prefix`), so the choice is made then; the
# install rules name the folder as ${QV_INSTALL_DIR}.
set(QV_PROGRAM_INSTALL_DIR "" CACHE STRING
  "Program folder below the install prefix; empty: lib/quorvel below /usr and /usr/local, else quorvel")
install(CODE "set(QV_PROGRAM_SUBDIR \"${QV_PROGRAM_INSTALL_DIR}\")")
install(CODE [[
  if(NOT QV_PROGRAM_SUBDIR)
    if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
      set(QV_PROGRAM_SUBDIR lib/quorvel)
    else()
      set(QV_PROGRAM_SUBDIR quorvel)
    endif()
  endif()
]])
set(QV_INSTALL_DIR "\${QV_PROGRAM_SUBDIR}")
# What a test that installs below a prefix of its own finds there.
if(QV_PROGRAM_INSTALL_DIR)
  set(QV_INSTALL_DIR_ELSEWHERE "${QV_PROGRAM_INSTALL_DIR}")
else()
  set(QV_INSTALL_DIR_ELSEWHERE quorvel)
endif()
