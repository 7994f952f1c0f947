# Installation as a desktop application and the Debian package.
#
# `cmake --install build` puts the programs under the prefix together with the
# desktop entry, the program icon in the hicolor theme, the AppStream metainfo
# and the manual pages; `cpack` in the build directory turns the same tree into
# quorvel_<version>_<arch>.deb. Included at the end of the top-level
# CMakeLists.txt, after every program target is defined.

include(GNUInstallDirs)

set(QUORVEL_APP_ID org.calmora.Quorvel)
set(QUORVEL_RES_DIR ${PROJECT_SOURCE_DIR}/res)

# Manual pages go compressed, as Debian expects; -n keeps the archive free of
# a time stamp so that two builds give the same bytes.
function(quorvel_install_man page)
  set(source ${QUORVEL_RES_DIR}/man/${page})
  set(packed ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${source} > ${packed}
    DEPENDS ${source}
    COMMENT "Compressing manual page ${page}"
    VERBATIM)
  add_custom_target(man_${page} ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

set(QUORVEL_INSTALLED_PROGRAMS)

if(TARGET quorvel)
  install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(APPEND QUORVEL_INSTALLED_PROGRAMS quorvel)
  quorvel_install_man(quorvel.1)

  install(FILES ${QUORVEL_RES_DIR}/desktop/${QUORVEL_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QUORVEL_RES_DIR}/desktop/${QUORVEL_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${QUORVEL_RES_DIR}/icons/128-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${QUORVEL_APP_ID}.png)
  endforeach()
  install(FILES ${QUORVEL_RES_DIR}/icons/128.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${QUORVEL_APP_ID}.svg)
endif()

if(TARGET quorvel-cli)
  install(TARGETS quorvel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(APPEND QUORVEL_INSTALLED_PROGRAMS quorvel-cli)
  quorvel_install_man(quorvel-cli.1)
endif()

# Installation: install into a temporary prefix, check the tree, run the validators.
if(QUORVEL_BUILD_TESTS AND TARGET quorvel)
  add_test(NAME InstallTest
    COMMAND ${PROJECT_SOURCE_DIR}/tests/InstallTest.sh
            ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${QUORVEL_INSTALLED_PROGRAMS})
endif()

# The Debian package: `cpack` in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvel developers")
set(CPACK_PACKAGE_CONTACT "The Quorvel developers <developers@quorvel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "application header generator for Zentrix and Ovalin ROM applications")
set(CPACK_PACKAGE_DESCRIPTION
  "Quorvel fills in the application header of an assembly-language application\n\
that runs from the ROM pages of a Calmora Zentrix or Ovalin, in one dialog with\n\
a live preview, and saves the header source, the jump-table include file and\n\
the page files. quorvel-cli regenerates the same files from a build system.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Runtime dependencies are worked out from the programs' shared libraries
# by dpkg-shlibdeps (package dpkg-dev), not written by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
