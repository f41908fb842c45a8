# Installing Orvane (cmake --install) and packaging it for Debian (cpack -G DEB).
include(GNUInstallDirs)

install(TARGETS orvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR} FILES_MATCHING PATTERN "*.md")
install(DIRECTORY examples DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/orvane.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The desktop opens .ovc files (text/x-orvane) with Orvane.
install(FILES packaging/orvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/orvane-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME orvane.xml)
install(FILES packaging/orvane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Editor support: Vim finds its files here; the TextMate grammar is for editors to import.
install(DIRECTORY editors/vim/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vim/vimfiles)
install(FILES editors/textmate/orvane.tmLanguage.json DESTINATION ${CMAKE_INSTALL_DATADIR}/orvane/editors)

set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR "The Orvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "runtime for scripts of handheld-style applications")
set(CPACK_PACKAGE_DESCRIPTION "Orvane compiles and runs scripts that build handheld-style applications \
(forms, views and controls) in a desktop window or headless, with an interactive prompt and a code listing.")
set(CPACK_PACKAGE_CONTACT "Orvane developers <orvane@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies are the packages of the shared libraries the program links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries that load on first use (platform/lazy) are not among those it finds in the program:
# the packages that hold them are named too.
if(orv_lazy_sonames)
  list(TRANSFORM orv_lazy_sonames PREPEND "*/" OUTPUT_VARIABLE patterns)
  execute_process(COMMAND dpkg-query -S ${patterns} OUTPUT_VARIABLE owners ERROR_QUIET)
  string(REGEX MATCHALL "(^|\n)[^:\n]+" owners "${owners}")  # of each line, the package before ":arch: path"
  list(TRANSFORM owners STRIP)
  list(REMOVE_DUPLICATES owners)
  list(JOIN owners ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-dejavu-core, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
