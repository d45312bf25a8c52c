# cmake -DCHECK=entry|mime|package ... -P checkdesktop.cmake
#   entry:   desktop-file-validate accepts FILE, with no word of warning.
#   mime:    FILE is well-formed XML, and update-mime-database reads it into a database in WORK
#            that maps *.qvp to the project type.
#   package: cpack builds the Debian package from BUILD into WORK; it holds the program folder
#            below /usr/lib/quorvel, `quorvel` in /usr/bin, the desktop entry, icons and file
#            type, and depends on no development package.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${code}):\n${out}${err}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

if(CHECK STREQUAL "entry")
  run(desktop-file-validate ${FILE})
  if(NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${FILE}:\n${output}")
  endif()
elseif(CHECK STREQUAL "mime")
  run(xmllint --noout ${FILE})
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/packages)
  file(COPY ${FILE} DESTINATION ${WORK}/packages)
  run(update-mime-database ${WORK})
  file(READ ${WORK}/globs2 globs)
  if(NOT globs MATCHES ":application/x-quorvel-project:\\*\\.qvp\n")
    message(FATAL_ERROR "the MIME database made from ${FILE} does not map *.qvp:\n${globs}")
  endif()
elseif(CHECK STREQUAL "package")
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
  run(cpack -G DEB -B ${WORK} --config ${BUILD}/CPackConfig.cmake)
  set(deb ${WORK}/quorvel_${VERSION}_${arch}.deb)
  if(NOT EXISTS ${deb})
    file(GLOB made ${WORK}/*.deb)
    message(FATAL_ERROR "no ${deb}; cpack made: ${made}")
  endif()
  run(dpkg-deb -c ${deb})
  set(contents "${output}")
  foreach(wanted
      "./usr/bin/quorvel -> ../lib/quorvel/quorvel"
      "./usr/lib/quorvel/quorvel"
      "./usr/lib/quorvel/trawl"
      "./usr/lib/quorvel/libqvbrowser.so"
      "./usr/lib/quorvel/config/"
      "./usr/lib/quorvel/help/quorvel.qch"
      "./usr/share/applications/quorvel.desktop"
      "./usr/share/mime/packages/quorvel.xml"
      "./usr/share/icons/hicolor/scalable/apps/quorvel.svg"
      "./usr/share/icons/hicolor/16x16/apps/quorvel.png"
      "./usr/share/icons/hicolor/256x256/apps/quorvel.png")
    string(FIND "${contents}" "${wanted}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the package lacks ${wanted}; it holds:\n${contents}")
    endif()
  endforeach()
  if(contents MATCHES "\\./usr/quorvel/|\\./usr/lib/quorvel/profiles")
    message(FATAL_ERROR "the package holds files outside its places:\n${contents}")
  endif()
  run(dpkg-deb -f ${deb} Package Version Depends)
  set(fields "${output}")
  if(NOT fields MATCHES "Package: quorvel\n" OR NOT fields MATCHES "Version: ${VERSION}\n")
    message(FATAL_ERROR "wrong name or version:\n${fields}")
  endif()
  foreach(wanted libqt6widgets6 libqt6webenginecore6-bin libqt6sql6-sqlite xdg-utils libtidy)
    if(NOT fields MATCHES "Depends:[^\n]*${wanted}")
      message(FATAL_ERROR "the package does not depend on ${wanted}:\n${fields}")
    endif()
  endforeach()
  if(fields MATCHES "Depends:[^\n]*-dev[ ,(\n]")
    message(FATAL_ERROR "the package depends on a development package:\n${fields}")
  endif()
else()
  message(FATAL_ERROR "CHECK must be entry, mime or package")
endif()
