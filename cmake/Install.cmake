# What `cmake --install` puts on a system, and the Debian package built from
# the same rules with `cpack -G DEB`. Only the program, its manual page and
# the README are installed; mkboard and the libraries stay in the build tree.
include(GNUInstallDirs)

install(TARGETS zembra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/zembra.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zembra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zembra developers <zembra@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "list, swap, sort and edit the message conferences of a Spitfire BBS")
# The long description, wrapped as dpkg shows it: CPack indents each line.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Zembra is a maintenance tool for the operator of a Spitfire"
       "bulletin-board system. It lists the board's message conferences, swaps"
       "two of them, sorts them all by name and edits one conference's"
       "settings, keeping the conference file SFMCONF.DAT, the CircuitNet table"
       "CNCONFS.CFG and every conference's message-base files in step."
       ""
       "It draws a DOS-style 80 x 25 screen of windows in a terminal, driven by"
       "keyboard and mouse, and has a command line (list, check, swap, sort,"
       "undo) for scripts. A swap is journaled, so that one cut short is rolled"
       "back at the next start; every change is backed up and logged, so that"
       "it can be undone.")
# The installed program carries no debugging information; a build tree keeps it.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
