# Installs the program the way a Linux desktop finds it: the binary in bin/, the menu entry under
# share/applications and the icon in the hicolor theme's scalable folder. On Windows only the binary is
# installed; windeployqt then copies the Qt libraries beside it (see README.md).
include(GNUInstallDirs)

install(TARGETS varnholt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/varnholt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/varnholt.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
