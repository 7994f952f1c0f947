# The parts of the build that only a build for Windows has. Included by the
# top-level CMakeLists.txt for a Windows build, before any program or test.
#
# A cross build from Linux (the toolchain of windows/build-qt.sh's Qt,
# through its bin/qt-cmake) runs its programs under Wine: CTest runs every
# test through the wrapper wine-run that this writes into the build folder,
# in a Wine prefix of the build's own (QUORVEL_WINEPREFIX moves it).

if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
  find_program(QUORVEL_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  if(QUORVEL_WINE)
    set(QUORVEL_WINEPREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "The Wine prefix the tests run in")
    # The DLLs a program needs: Qt's, and the MinGW-w64 C++ runtime, which
    # build-qt.sh puts into Qt's bin/ and which the compiler has too.
    set(dll_folders)
    if(QT6_INSTALL_PREFIX)
      list(APPEND dll_folders ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
    endif()
    foreach(dll libstdc++-6.dll libwinpthread-1.dll)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
      get_filename_component(folder ${path} DIRECTORY)
      get_filename_component(folder ${folder} REALPATH)
      list(APPEND dll_folders ${folder})
    endforeach()
    # Wine shows the host's / as drive Z:; WINEPATH is a list of Windows folders.
    list(TRANSFORM dll_folders PREPEND Z:)
    list(TRANSFORM dll_folders REPLACE "/" "\\\\")
    list(JOIN dll_folders ";" QUORVEL_WINE_DLL_PATH)
    set(QUORVEL_WINE_FONT_DIR "Z:\\usr\\share\\fonts\\truetype\\dejavu")
    set(QUORVEL_WINE_ENV ${CMAKE_CURRENT_LIST_DIR}/wine-env.sh)  # sourced, so read at each run
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE
                   @ONLY)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
  endif()
endif()

# quorvel_windows_resources(TARGET DESCRIPTION): the program's icon, made from
# the PNG images of res/icons/ (ImageMagick's convert), and its version, as
# Windows resources (windres).
enable_language(RC)
find_program(QUORVEL_CONVERT convert REQUIRED)
set(QUORVEL_ICON ${CMAKE_BINARY_DIR}/windows/quorvel.ico)
set(icon_images)
foreach(size 16 32 48 64 128 256)
  list(APPEND icon_images ${PROJECT_SOURCE_DIR}/res/icons/128-${size}.png)
endforeach()
add_custom_command(OUTPUT ${QUORVEL_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/windows
  COMMAND ${QUORVEL_CONVERT} ${icon_images} ${QUORVEL_ICON}
  DEPENDS ${icon_images}
  COMMENT "Making the program icon quorvel.ico"
  VERBATIM)
add_custom_target(quorvel_icon DEPENDS ${QUORVEL_ICON})
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE QUORVEL_RC_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

function(quorvel_windows_resources target description)
  set(QUORVEL_RC_NAME ${target})
  set(QUORVEL_RC_DESCRIPTION "${description}")
  set(rc ${CMAKE_BINARY_DIR}/windows/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/windows/resources.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${QUORVEL_ICON})
  add_dependencies(${target} quorvel_icon)
endfunction()

# quorvel_copy_qt_translations(FOLDER): Qt's own translations (qtbase_*.qm)
# of the languages Quorvel has (res/translations/quorvel_<language>.ts), from
# the host's Qt of the same version (Debian: qt6-translations-l10n), into
# FOLDER; returns their paths in QUORVEL_QT_TRANSLATIONS.
function(quorvel_copy_qt_translations folder)
  set(QUORVEL_QT_TRANSLATIONS_DIR /usr/share/qt6/translations CACHE PATH
      "Where Qt's own translations (qtbase_*.qm) are")
  file(GLOB ts_files ${PROJECT_SOURCE_DIR}/res/translations/quorvel_*.ts)
  set(copied)
  foreach(ts ${ts_files})
    string(REGEX REPLACE ".*/quorvel_(.*)\\.ts$" "\\1" language ${ts})
    set(qm ${QUORVEL_QT_TRANSLATIONS_DIR}/qtbase_${language}.qm)
    if(NOT EXISTS ${qm})
      message(FATAL_ERROR "${qm} is missing: Qt's own texts in ${language} (Debian: qt6-translations-l10n)")
    endif()
    file(COPY ${qm} DESTINATION ${folder})
    list(APPEND copied ${folder}/qtbase_${language}.qm)
  endforeach()
  set(QUORVEL_QT_TRANSLATIONS ${copied} PARENT_SCOPE)
endfunction()
