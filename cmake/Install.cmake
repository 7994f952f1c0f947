# Installation as a desktop application and the Debian package.
#
# `cmake --install build` puts the programs under the prefix together with the
# desktop entry, the MIME type it opens, the program icon in the hicolor theme,
# the AppStream metainfo,
# the manual pages, the shell completions, and the copyright file and changelog
# that Debian asks for; `cpack` in the build directory turns the same tree into
# quorvel_<version>_<arch>.deb. Included at the end of the top-level
# CMakeLists.txt, after every program target is defined.

# A Windows build installs the tree of windows/Install.cmake instead.
if(WIN32)
  include(${PROJECT_SOURCE_DIR}/windows/Install.cmake)
  return()
endif()

include(GNUInstallDirs)
# The same modes whatever the umask of the one who builds the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(QUORVEL_APP_ID org.calmora.Quorvel)
set(QUORVEL_RES_DIR ${PROJECT_SOURCE_DIR}/res)
set(QUORVEL_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(QUORVEL_CONTACT "The Quorvel developers <developers@quorvel.invalid>")
# Named after the package, as Debian wants it, not after the project.
set(QUORVEL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quorvel)

# quorvel_install_gzipped(SOURCE NAME DESTINATION): installs SOURCE compressed
# as DESTINATION/NAME.gz, as Debian expects manual pages and changelogs; -n
# keeps the archive free of a time stamp so that two builds give the same bytes.
function(quorvel_install_gzipped source name destination)
  set(packed ${CMAKE_BINARY_DIR}/gzipped/${name}.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/gzipped
    COMMAND gzip -9 -n -c ${source} > ${packed}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(gzip_${name} ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${destination})
endfunction()

function(quorvel_install_man page)
  quorvel_install_gzipped(${QUORVEL_RES_DIR}/man/${page} ${page} ${CMAKE_INSTALL_MANDIR}/man1)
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
  # The MIME type of the desktop entry's MimeType=, with its *.asm pattern.
  install(FILES ${QUORVEL_RES_DIR}/desktop/${QUORVEL_APP_ID}.mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME ${QUORVEL_APP_ID}.xml)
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
  # Where bash-completion and Debian's zsh look for the completions of a command.
  install(FILES ${QUORVEL_RES_DIR}/completion/quorvel-cli
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  install(FILES ${QUORVEL_RES_DIR}/completion/_quorvel-cli
          DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
endif()

# LICENSE as Debian's machine-readable copyright file: its "Copyright (c)"
# line gives the Copyright field, the permission text below it the licence,
# each line indented and an empty one written " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE QUORVEL_LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)\n\n(.*)" QUORVEL_LICENSE "${QUORVEL_LICENSE}")
set(QUORVEL_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" QUORVEL_LICENSE_TERMS)
string(REPLACE "\n\n" "\n.\n" QUORVEL_LICENSE_TERMS "${QUORVEL_LICENSE_TERMS}")
string(REPLACE "\n" "\n " QUORVEL_LICENSE_TERMS " ${QUORVEL_LICENSE_TERMS}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright DESTINATION ${QUORVEL_DOC_DIR})
# A package whose version has no Debian revision is native: its changelog is changelog.gz.
quorvel_install_gzipped(${PROJECT_SOURCE_DIR}/cmake/debian/changelog changelog ${QUORVEL_DOC_DIR})

# Installation: install into a temporary prefix, check the tree, run the validators.
if(QUORVEL_BUILD_TESTS AND QUORVEL_INSTALLED_PROGRAMS)
  add_test(NAME InstallTest
    COMMAND ${PROJECT_SOURCE_DIR}/tests/InstallTest.sh
            ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${QUORVEL_INSTALLED_PROGRAMS})
endif()

# The Debian package: `cpack` in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvel developers")
set(CPACK_PACKAGE_CONTACT "${QUORVEL_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORVEL_HOMEPAGE}")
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
# The dialog carries its own translations; Qt's texts in its dialogs (file
# dialog, message box buttons, edit menus) come in the user's language from
# Qt's translations, without which they stay English.
if(QUORVEL_BUILD_UI)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
endif()
include(CPack)
