# The Debian package: `cpack -G DEB` in the build folder writes quorvel_<version>_<arch>.deb,
# which installs below /usr (program folder /usr/lib/quorvel, `quorvel` in /usr/bin, the desktop
# entry, icons and file type in /usr/share).
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "Quorvel")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for writing web pages by hand")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop editor for people who write web pages by hand: a colour-coding source view and a
rendered preview per document, tag insertion, dialogs that write HTML, web projects, and find
in files.")
set(CPACK_PACKAGE_CONTACT "${QV_SUPPORT_EMAIL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The install rules see the real prefix (/usr) and write below the package's staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QV_SUPPORT_WEB}")
# The libraries the executables link come from dpkg-shlibdeps; these are loaded while the
# program runs: the page view's renderer process, the platform and picture plugins, the help
# index's database driver, the local web server's Python, and xdg-open for the desktop.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6webenginecore6-bin, qt6-qpa-plugins, qt6-image-formats-plugins, libqt6sql6-sqlite, python3, xdg-utils")
include(CPack)
