# SPDX-License-Identifier: GPL-3.0-or-later
# On Windows each program carries its icon, version information and application manifest as
# resources, compiled with the toolchain's resource compiler (windres). The icon file is made at
# build time from the PNG pictures the Linux package installs, with ImageMagick, as Qt's SVG
# support is not built for Windows here.
if(NOT WIN32)
    function(noten_windows_resources)
    endfunction()
    return()
endif()

find_program(NOTEN_IMAGEMAGICK_CONVERT convert REQUIRED)
set(NOTEN_WINDOWS_ICON ${PROJECT_BINARY_DIR}/windows/notenstatistik.ico)
set(icon_source ${PROJECT_SOURCE_DIR}/packaging/icons/de.notenstatistik.Notenstatistik-256.png)
# 16 and 32 pixels for title bar and small views, 48 for Explorer, 256 for large icon views.
# No date chunks in the embedded PNG, so the same picture gives the same bytes.
add_custom_command(OUTPUT ${NOTEN_WINDOWS_ICON}
    COMMAND ${NOTEN_IMAGEMAGICK_CONVERT} ${icon_source} -define png:exclude-chunks=date,time
        -define icon:auto-resize=256,48,32,16 ${NOTEN_WINDOWS_ICON}
    DEPENDS ${icon_source}
    VERBATIM)
add_custom_target(noten_windows_icon DEPENDS ${NOTEN_WINDOWS_ICON})

# Gives the program `target` the icon and version information; `description` is the text
# Explorer shows as the file description.
function(noten_windows_resources target description)
    set(NOTEN_RC_TARGET ${target})
    set(NOTEN_RC_FILE_NAME ${target}.exe)
    set(NOTEN_RC_DESCRIPTION ${description})
    set(NOTEN_RC_MANIFEST ${PROJECT_BINARY_DIR}/windows/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows.manifest.in ${NOTEN_RC_MANIFEST} @ONLY)
    set(rc_file ${PROJECT_BINARY_DIR}/windows/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows-resources.rc.in ${rc_file} @ONLY)
    target_sources(${target} PRIVATE ${rc_file})
    set_source_files_properties(${rc_file} PROPERTIES
        OBJECT_DEPENDS "${NOTEN_WINDOWS_ICON};${NOTEN_RC_MANIFEST}")
    add_dependencies(${target} noten_windows_icon)
endfunction()
