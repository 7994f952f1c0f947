# The MinGW-w64 toolchain that windows/build-qt.sh builds Qt for 64-bit Windows
# with (Debian: g++-mingw-w64-x86-64-posix, the variant with POSIX threads,
# which std::thread needs). build-qt.sh copies it into Qt's prefix, and the
# prefix's bin/qt-cmake loads it from there for every application built
# against that Qt.
#
# Unlike cmake/MinGW-w64.cmake this links nothing statically: Qt's DLLs use
# the shared C++ runtime (libstdc++-6.dll, libgcc_s_seh-1.dll,
# libwinpthread-1.dll), and a program that uses them must share it, so that
# one runtime owns every allocation and exception that crosses a DLL.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_STRIP x86_64-w64-mingw32-strip CACHE FILEPATH "")

# Headers and libraries come from the MinGW-w64 tree (and Qt's prefix, which
# qt-cmake adds); programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
