# The Debian package: `tools/package_deb` runs CPack's DEB generator on a Release build. Besides the desktop
# install of install.cmake it carries what a distribution expects of a package: AppStream metainfo for software
# centres, a man page and a copyright file. Those are install rules, so `cmake --install` on Linux puts them in
# place as well.
include(GNUInstallDirs)

set(VARNHOLT_MAINTAINER "${VARNHOLT_MAINTAINER_NAME} <maintainers@users.noreply.c-seed-0e360d04.example>")
set(VARNHOLT_HOMEPAGE "https://c-seed-0e360d04.example/varnholt")
# AppStream wants a reverse-DNS id, and the metainfo file is named after it.
set(VARNHOLT_APPSTREAM_ID "example.c_seed_0e360d04.varnholt")

if(UNIX AND NOT APPLE)
    set(packaging_out ${CMAKE_CURRENT_BINARY_DIR}/packaging)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/varnholt.metainfo.xml.in
                   ${packaging_out}/${VARNHOLT_APPSTREAM_ID}.metainfo.xml @ONLY)
    # The licence's paragraphs from LICENSE, after its title and copyright line, in the copyright file's form: each
    # line indented by one blank, and an empty line written as " .".
    file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
    list(FIND license_lines "Permission is hereby granted, free of charge, to any person obtaining a copy" first)
    list(SUBLIST license_lines ${first} -1 license_lines)
    set(VARNHOLT_LICENSE_PARAGRAPHS "")
    foreach(line IN LISTS license_lines)
        if(line STREQUAL "")
            string(APPEND VARNHOLT_LICENSE_PARAGRAPHS " .\n")
        else()
            string(APPEND VARNHOLT_LICENSE_PARAGRAPHS " ${line}\n")
        endif()
    endforeach()
    string(STRIP "${VARNHOLT_LICENSE_PARAGRAPHS}" VARNHOLT_LICENSE_PARAGRAPHS)
    set(VARNHOLT_LICENSE_PARAGRAPHS " ${VARNHOLT_LICENSE_PARAGRAPHS}")
    configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${packaging_out}/copyright @ONLY)

    # Debian policy wants the man page and the changelog compressed at the highest level; -n keeps the source's
    # name and time out of the archive, so that the same text always gives the same bytes.
    find_program(GZIP_EXECUTABLE gzip)
    if(NOT GZIP_EXECUTABLE)
        message(FATAL_ERROR "gzip is needed to compress the man page and the changelog")
    endif()
    set(compressed)
    foreach(name IN ITEMS varnholt.1 changelog)
        add_custom_command(OUTPUT ${packaging_out}/${name}.gz
                           COMMAND ${GZIP_EXECUTABLE} -9n -c ${CMAKE_CURRENT_LIST_DIR}/${name} > ${name}.gz
                           DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${name}
                           WORKING_DIRECTORY ${packaging_out}
                           VERBATIM)
        list(APPEND compressed ${packaging_out}/${name}.gz)
    endforeach()
    add_custom_target(varnholt_compressed_docs ALL DEPENDS ${compressed})

    install(FILES ${packaging_out}/${VARNHOLT_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${packaging_out}/varnholt.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${packaging_out}/copyright ${packaging_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

if(PROJECT_IS_TOP_LEVEL AND UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME varnholt)
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compose a game's roster file from its character and stage definitions")
    string(CONCAT CPACK_PACKAGE_DESCRIPTION
        "Varnholt works on a game whose content lives in one folder, with the\n"
        "subfolders chars, stages and data. It lists the character and stage\n"
        "definition files of that folder in two tabs, lets you search them by path or\n"
        "content, sort, preview and tick them, and inserts their paths into a\n"
        "plain-text editor that holds a definition file from data, such as the roster\n"
        "file select.def. The text is saved as UTF-8.\n"
        "\n"
        "It also starts the game's executable and opens the folders of chosen entries\n"
        "in the file manager.")
    set(CPACK_PACKAGE_CONTACT "${VARNHOLT_MAINTAINER}")
    set(CPACK_PACKAGE_HOMEPAGE_URL "${VARNHOLT_HOMEPAGE}")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # "Open Folder" hands folders to xdg-open; Qt's own translations make its dialogs and buttons speak the
    # program's languages.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qttranslations5-l10n")
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
    set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
    include(CPack)
endif()
