# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts beside the two programs (desktop entry, AppStream metadata, icons,
# manual pages, documentation) and the Debian package that CPack builds from it. The programs'
# own install rules stay with their targets.
include(GNUInstallDirs)

set(NOTEN_APP_ID de.notenstatistik.Notenstatistik)
set(NOTEN_PACKAGE_MAINTAINER "Notenstatistik-Entwicklung <entwicklung@notenstatistik.de>"
    CACHE STRING "Maintainer field of the Debian package")

set(packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_build ${PROJECT_BINARY_DIR}/packaging)
set(noten_docdir ${CMAKE_INSTALL_DATADIR}/doc/notenstatistik)

# Debian wants 0755 directories whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Manual pages and the changelog are installed compressed; gzip -n leaves out the name and
# time stamp, so the same sources give the same bytes.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(compressed_files)
function(noten_compress source_file compressed_name)
    set(copy ${packaging_build}/${compressed_name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source_file} ${copy}
        COMMAND ${GZIP_EXECUTABLE} -9nf ${copy}
        DEPENDS ${source_file}
        VERBATIM)
    set(compressed_files ${compressed_files} ${copy}.gz PARENT_SCOPE)
endfunction()

# Each manual page in German (share/man/de/man1, `man -L de`) and in English (share/man/man1,
# the default).
set(manual_pages notenstatistik-cli)
if(NOTEN_GUI)
    list(APPEND manual_pages notenstatistik)
endif()
foreach(page ${manual_pages})
    foreach(language de en)
        noten_compress(${packaging_source}/man/${language}/${page}.1 ${page}.${language}.1)
    endforeach()
    install(FILES ${packaging_build}/${page}.de.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1
        RENAME ${page}.1.gz)
    install(FILES ${packaging_build}/${page}.en.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        RENAME ${page}.1.gz)
endforeach()
noten_compress(${packaging_source}/changelog changelog)
add_custom_target(noten_compressed_docs ALL DEPENDS ${compressed_files})

install(FILES ${packaging_build}/changelog.gz ${PROJECT_SOURCE_DIR}/README.md
    ${packaging_source}/copyright
    DESTINATION ${noten_docdir})
# The pages the README leads to.
install(FILES ${PROJECT_SOURCE_DIR}/docs/benutzerhandbuch.md ${PROJECT_SOURCE_DIR}/docs/cli.md
    ${PROJECT_SOURCE_DIR}/docs/development.md ${PROJECT_SOURCE_DIR}/docs/user-guide.md
    ${PROJECT_SOURCE_DIR}/docs/windows.md
    DESTINATION ${noten_docdir}/docs)

if(NOTEN_GUI)
    install(FILES ${packaging_source}/${NOTEN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${packaging_source}/${NOTEN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # The icon theme has the drawing for menus and docks, and the program's pictures of it.
    set(icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${PROJECT_SOURCE_DIR}/src/app/icons/buildings.svg
        DESTINATION ${icon_dir}/scalable/apps RENAME ${NOTEN_APP_ID}.svg)
    foreach(picture ${NOTEN_ICON_PICTURES})
        get_filename_component(name ${picture} NAME_WE)
        string(REGEX REPLACE "^.*-" "" size ${name})
        install(FILES ${picture}
            DESTINATION ${icon_dir}/${size}x${size}/apps RENAME ${NOTEN_APP_ID}.png)
    endforeach()
endif()

# The Debian package: `cpack -G DEB` in the build folder, or scripts/package.sh.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME notenstatistik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${NOTEN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Auswertung einer Klassenarbeit / class test statistics")
set(CPACK_PACKAGE_DESCRIPTION
    "Notenstatistik wertet eine Klassenarbeit aus: Anzahl, Mittelwert und\n"
    "Standardabweichung der Noten und ein Säulendiagramm ihrer Verteilung auf die\n"
    "Noten 1 bis 6. Die Noten werden eingetippt oder aus einer Notendatei gelesen.\n"
    "Das Befehlszeilenprogramm notenstatistik-cli wertet viele Notendateien ohne\n"
    "Fenster aus.\n"
    "\n"
    "Notenstatistik evaluates a class test: the number, mean and standard deviation\n"
    "of the grades and a bar chart of their distribution over the grades 1 to 6.\n"
    "Grades are typed in or read from a grade file. The command-line program\n"
    "notenstatistik-cli evaluates many grade files without a window.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})  # one text, no list
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Depends: what dpkg-shlibdeps finds the programs linked to. The plugins the window loads come
# with the libraries it links: the X11 platform and its compose input context with libqt6gui6,
# the printers' CUPS plugin with libqt6printsupport6; its icon is built in, from pictures that
# Qt Gui reads itself, so no SVG support is needed. Qt's German button texts are only read when
# they are there: recommended.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
