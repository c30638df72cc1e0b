# Installs the program the way a Linux desktop finds it: the binary in bin/, the menu entry under
# share/applications and the icon in the hicolor theme's scalable folder. On Windows the program gets a folder of
# its own: varnholt.exe at its top with the Qt and MinGW libraries, plugins and license texts beside it, and a
# README.txt for the user.
include(GNUInstallDirs)

if(WIN32)
    install(TARGETS varnholt RUNTIME DESTINATION .)
    varnholt_install_windows_runtime(.)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/windows/README.txt DESTINATION .)
else()
    install(TARGETS varnholt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(UNIX AND NOT APPLE)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/varnholt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/varnholt.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
