# SPDX-License-Identifier: GPL-3.0-or-later
# On Windows each program carries its icon, version information and application manifest as
# resources, compiled with the toolchain's resource compiler (windres). The icon file is made at
# build time, with ImageMagick, from the program's pictures of its icon.
if(NOT WIN32)
    function(noten_windows_resources)
    endfunction()
    return()
endif()

find_program(NOTEN_IMAGEMAGICK_CONVERT convert REQUIRED)
set(NOTEN_WINDOWS_ICON ${PROJECT_BINARY_DIR}/windows/notenstatistik.ico)
# 16 and 32 pixels for title bar and small views, 48 for Explorer, 256 for large icon views.
# No date chunks in the embedded PNG, so the same pictures give the same bytes.
add_custom_command(OUTPUT ${NOTEN_WINDOWS_ICON}
    COMMAND ${NOTEN_IMAGEMAGICK_CONVERT} ${NOTEN_ICON_PICTURES}
        -define png:exclude-chunks=date,time ${NOTEN_WINDOWS_ICON}
    DEPENDS ${NOTEN_ICON_PICTURES}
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
