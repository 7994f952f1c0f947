# Installation on Windows, included by cmake/Install.cmake in its place: the
# tree that the installer (windows/installer.nsi) and the portable zip hold,
# made by `cmake --install` (windows/package.sh):
#
#   bin/quorvel.exe, bin/quorvel-cli.exe, every DLL they load beside them
#     (Qt's and the MinGW-w64 C++ runtime's), the Qt plugins the dialog
#     needs in bin/platforms and bin/styles, where Qt looks beside the
#     program, and Qt's own translations in bin/translations
#   LICENSE.txt, Quorvel's licence
#   licenses/: the licences of Qt and of the C++ runtime, as Debian states
#     them, the texts of the LGPL and GPL they refer to, and README.txt, which
#     says where Qt's source is and how to run Quorvel on another Qt
#
# Nothing of the Linux desktop (manual pages, desktop entry, completions) is
# installed here.

set(QUORVEL_INSTALLED_PROGRAMS)
foreach(program quorvel quorvel-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin)
    # Qt's DLLs the program links (Qt6Core.dll, ...), as CMake knows them.
    install(FILES $<TARGET_RUNTIME_DLLS:${program}> DESTINATION bin)
    list(APPEND QUORVEL_INSTALLED_PROGRAMS ${program})
  endif()
endforeach()

# The C++ runtime that Qt and the programs share, from Qt's bin/ (build-qt.sh
# puts it there, stripped).
set(QUORVEL_QT_BIN_DIR ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
install(FILES ${QUORVEL_QT_BIN_DIR}/libgcc_s_seh-1.dll ${QUORVEL_QT_BIN_DIR}/libstdc++-6.dll
              ${QUORVEL_QT_BIN_DIR}/libwinpthread-1.dll
        DESTINATION bin)

if(TARGET quorvel)
  install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION bin/platforms)
  install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION bin/styles)
  # Qt's own texts (its dialogs' buttons, ...) in Quorvel's languages, where
  # the program looks for them (ui/Translators.cpp); Quorvel's own are in it.
  quorvel_copy_qt_translations(${CMAKE_BINARY_DIR}/windows/translations)
  install(FILES ${QUORVEL_QT_TRANSLATIONS} DESTINATION bin/translations)
endif()

# The texts with Windows line ends, which every editor there shows as lines.
function(quorvel_install_text source destination name)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${CMAKE_BINARY_DIR}/windows-texts/${destination}/${name} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${CMAKE_BINARY_DIR}/windows-texts/${destination}/${name} DESTINATION ${destination})
endfunction()

quorvel_install_text(${PROJECT_SOURCE_DIR}/LICENSE . LICENSE.txt)
# The Qt source the DLLs were built from: the first line of build-qt.sh's stamp.
file(STRINGS ${QT6_INSTALL_PREFIX}/build-qt.stamp QUORVEL_QT_SOURCE LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QT6_INSTALL_PREFIX}/build-qt.stamp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/licenses.txt.in ${CMAKE_BINARY_DIR}/licenses.txt @ONLY)
quorvel_install_text(${CMAKE_BINARY_DIR}/licenses.txt licenses README.txt)
quorvel_install_text(/usr/share/doc/libqt6core6/copyright licenses Qt.txt)
quorvel_install_text(/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright licenses
                     GCC-runtime.txt)
quorvel_install_text(/usr/share/doc/mingw-w64-x86-64-dev/copyright licenses MinGW-w64.txt)
quorvel_install_text(/usr/share/common-licenses/LGPL-3 licenses LGPL-3.txt)
quorvel_install_text(/usr/share/common-licenses/GPL-3 licenses GPL-3.txt)

# Installation: install into a temporary folder, check the tree, run the
# installed programs under Wine without the build's DLL folders.
if(QUORVEL_BUILD_TESTS AND QUORVEL_INSTALLED_PROGRAMS AND CMAKE_CROSSCOMPILING_EMULATOR)
  add_test(NAME InstallTest
    COMMAND ${PROJECT_SOURCE_DIR}/tests/WindowsInstallTest.sh
            ${CMAKE_BINARY_DIR} ${QUORVEL_QT_BIN_DIR} ${PROJECT_VERSION} ${QUORVEL_INSTALLED_PROGRAMS})
  set_tests_properties(InstallTest PROPERTIES
    ENVIRONMENT "QUORVEL_TEST_RUNNER=${CMAKE_CROSSCOMPILING_EMULATOR}"
    RESOURCE_LOCK quorvel_user_settings)
endif()
