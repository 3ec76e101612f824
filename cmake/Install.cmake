# What `cmake --install` puts on a system, and the Debian package built from
# the same rules with `cpack -G DEB`: the program, its manual page and the
# user's documentation, laid out as Debian wants them (the page, the README
# and the changelog compressed with gzip -9n, the copyright in the
# machine-readable format). mkboard, the libraries and DEVELOPING.md stay in
# the source and build trees.
include(GNUInstallDirs)

# gzip -n leaves the name and time out of the header, so that the same text
# always gives the same bytes.
set(zembra_doc_dir ${CMAKE_BINARY_DIR}/doc)
set(zembra_compressed)
foreach(pair "man/zembra.1;zembra.1.gz" "README.md;README.md.gz" "NEWS;changelog.gz")
  list(GET pair 0 source)
  list(GET pair 1 compressed)
  add_custom_command(OUTPUT ${zembra_doc_dir}/${compressed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${zembra_doc_dir}
                     COMMAND sh -c "gzip -9n <\"$0\" >\"$1\"" ${PROJECT_SOURCE_DIR}/${source}
                             ${zembra_doc_dir}/${compressed}
                     DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND zembra_compressed ${zembra_doc_dir}/${compressed})
endforeach()
add_custom_target(zembra_docs ALL DEPENDS ${zembra_compressed})
# The package is built with --target zembra alone.
add_dependencies(zembra zembra_docs)

# The copyright file is the licence in the machine-readable format: its text
# comes from LICENSE, each line indented, an empty line written as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE zembra_license_lines)
list(FIND zembra_license_lines "Permission is hereby granted, free of charge, to any person obtaining a copy"
     zembra_license_start)
list(SUBLIST zembra_license_lines ${zembra_license_start} -1 zembra_license_lines)
set(zembra_license_body "")
foreach(line IN LISTS zembra_license_lines)
  if(line STREQUAL "")
    string(APPEND zembra_license_body " .\n")
  else()
    string(APPEND zembra_license_body " ${line}\n")
  endif()
endforeach()
file(WRITE ${zembra_doc_dir}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: zembra\n"
     "Upstream-Contact: Zembra developers <zembra@example.org>\n"
     "\n"
     "Files: *\n"
     "Copyright: 2026 the Zembra developers\n"
     "License: Expat\n"
     "${zembra_license_body}")

install(TARGETS zembra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compiler's version notes serve nobody on an installed system.
install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:zembra>\"
  COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${zembra_doc_dir}/zembra.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${zembra_doc_dir}/README.md.gz ${zembra_doc_dir}/changelog.gz ${zembra_doc_dir}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zembra)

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
       "it can be undone. zembra demo DIR writes a small board to try it on.")
# The installed program carries no debugging information; a build tree keeps it.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
