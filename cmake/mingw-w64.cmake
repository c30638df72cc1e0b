# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers. The posix-thread ones, because Qt's threads
# and std::thread need a C++ library built on winpthreads; the win32-thread ones may be the system's default.
# Point CMAKE_PREFIX_PATH at a Windows Qt (tools/build_qt_windows makes one; tools/build_windows passes it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VARNHOLT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VARNHOLT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARNHOLT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VARNHOLT_MINGW_TRIPLE}-windres)

# Libraries and headers only from the MinGW tree, programs (moc, rcc: Linux programs in the Windows Qt) from the
# host. Packages are looked for in both, so that CMAKE_PREFIX_PATH finds the Windows Qt where it lies; its
# configuration files name their own libraries by full path.
set(CMAKE_FIND_ROOT_PATH /usr/${VARNHOLT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Qt's lrelease, which makes the translations, runs on the build machine: the host's Qt5LinguistTools package, from
# Debian's qttools5-dev, which the search above does not reach (it lies in the host's multiarch folder).
if(NOT Qt5LinguistTools_DIR)
    file(GLOB host_linguist_tools /usr/lib/*-linux-gnu/cmake/Qt5LinguistTools)
    if(host_linguist_tools)
        list(GET host_linguist_tools 0 Qt5LinguistTools_DIR)
        set(Qt5LinguistTools_DIR "${Qt5LinguistTools_DIR}" CACHE PATH "The host's Qt5LinguistTools package")
    endif()
endif()
