# Installs the program the way a Linux desktop finds it: the binary in bin/, the menu entry under
# share/applications and the icon in the hicolor theme's scalable folder. On Windows the program gets a folder of
# its own: varnholt.exe at its top with the Qt and MinGW libraries, plugins and license texts beside it, its own
# licence as LICENSE.txt, and a README.txt for the user.
include(GNUInstallDirs)

if(WIN32)
    install(TARGETS varnholt RUNTIME DESTINATION .)
    varnholt_install_windows_runtime(.)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/windows/README.txt DESTINATION .)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
else()
    install(TARGETS varnholt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(UNIX AND NOT APPLE)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/varnholt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    # The menu entry tells an installed copy from a built one, which has none at that place beside it: an installed
    # copy keeps its settings in the per-user folder even where it may write into its own (platform/native_path.h).
    file(RELATIVE_PATH varnholt_installed_marker "${CMAKE_INSTALL_FULL_BINDIR}"
         "${CMAKE_INSTALL_FULL_DATADIR}/applications/varnholt.desktop")
    target_compile_definitions(varnholt_core PRIVATE VARNHOLT_INSTALLED_MARKER="${varnholt_installed_marker}")
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/varnholt.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
