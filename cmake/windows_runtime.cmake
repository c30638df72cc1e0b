# What a Windows Qt program needs beside it to run, in the layout windeployqt makes: the Qt DLLs, the MinGW runtime
# DLLs, the platform plugin in platforms/ and the style plugin in styles/. Built programs get them copied beside
# them; the install (and with it the zip of tools/package_windows) gets the program's own set.

# The MinGW runtime that g++ links every program against; a native MSVC build has none.
set(varnholt_mingw_runtime)
if(MINGW)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(IS_ABSOLUTE "${dll_path}" AND EXISTS "${dll_path}")
            get_filename_component(dll_path "${dll_path}" REALPATH)
            list(APPEND varnholt_mingw_runtime "${dll_path}")
        endif()
    endforeach()
endif()

set(varnholt_qt_runtime
    $<TARGET_FILE:Qt${QT_VERSION_MAJOR}::Core> $<TARGET_FILE:Qt${QT_VERSION_MAJOR}::Gui>
    $<TARGET_FILE:Qt${QT_VERSION_MAJOR}::Widgets>)
set(varnholt_platform_plugins $<TARGET_FILE:Qt${QT_VERSION_MAJOR}::QWindowsIntegrationPlugin>)
set(varnholt_style_plugins)
if(TARGET Qt${QT_VERSION_MAJOR}::QWindowsVistaStylePlugin)
    set(varnholt_style_plugins $<TARGET_FILE:Qt${QT_VERSION_MAJOR}::QWindowsVistaStylePlugin>)
endif()

# Qt's own translations for the languages the program has (translations/varnholt_<language>.ts), which a Windows
# program finds in the folder "translations" beside it. Debian's qttranslations5-l10n holds them; a .qm file is the
# same on every platform.
set(varnholt_qt_translations)
file(GLOB varnholt_own_ts ${PROJECT_SOURCE_DIR}/translations/varnholt_*.ts)
foreach(ts IN LISTS varnholt_own_ts)
    string(REGEX REPLACE ".*/varnholt_(.*)\\.ts$" "\\1" language "${ts}")
    set(qm /usr/share/qt5/translations/qtbase_${language}.qm)
    if(EXISTS ${qm})
        list(APPEND varnholt_qt_translations ${qm})
    endif()
endforeach()

# Copies the runtime beside `target` after each build. TEST adds Qt Test and the offscreen platform plugin that the
# headless tests run on.
function(varnholt_copy_windows_runtime target)
    cmake_parse_arguments(arg "TEST" "" "" ${ARGN})
    set(dlls ${varnholt_qt_runtime} ${varnholt_mingw_runtime})
    set(platforms ${varnholt_platform_plugins})
    if(arg_TEST)
        list(APPEND dlls $<TARGET_FILE:Qt${QT_VERSION_MAJOR}::Test>)
        list(APPEND platforms $<TARGET_FILE:Qt${QT_VERSION_MAJOR}::QOffscreenIntegrationPlugin>)
    endif()
    set(dir $<TARGET_FILE_DIR:${target}>)
    set(commands
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/platforms
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dlls} ${dir}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${platforms} ${dir}/platforms)
    if(varnholt_style_plugins)
        list(APPEND commands
            COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/styles
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${varnholt_style_plugins} ${dir}/styles)
    endif()
    if(varnholt_qt_translations)
        list(APPEND commands
            COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/translations
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${varnholt_qt_translations} ${dir}/translations)
    endif()
    add_custom_command(TARGET ${target} POST_BUILD ${commands} VERBATIM)
endfunction()

# Installs the program's runtime beside it in `destination`, with the license texts of what it ships: Qt's, which
# the LGPL asks a program that ships Qt's libraries to carry, and, from a Debian cross compiler, the copyright files
# of the GCC runtime and of winpthreads, whose license asks for its notice in every copy.
function(varnholt_install_windows_runtime destination)
    install(FILES ${varnholt_qt_runtime} ${varnholt_mingw_runtime} DESTINATION ${destination})
    install(FILES ${varnholt_platform_plugins} DESTINATION ${destination}/platforms)
    if(varnholt_style_plugins)
        install(FILES ${varnholt_style_plugins} DESTINATION ${destination}/styles)
    endif()
    if(varnholt_qt_translations)
        install(FILES ${varnholt_qt_translations} DESTINATION ${destination}/translations)
    endif()
    get_target_property(qt_core_dll Qt${QT_VERSION_MAJOR}::Core LOCATION)
    get_filename_component(qt_prefix "${qt_core_dll}/../.." ABSOLUTE)
    if(IS_DIRECTORY "${qt_prefix}/licenses")
        install(DIRECTORY "${qt_prefix}/licenses/" DESTINATION ${destination}/licenses/qt)
    endif()
    foreach(package gcc-mingw-w64-base mingw-w64-common)
        if(varnholt_mingw_runtime AND EXISTS /usr/share/doc/${package}/copyright)
            install(FILES /usr/share/doc/${package}/copyright DESTINATION ${destination}/licenses/${package})
        endif()
    endforeach()
endfunction()
