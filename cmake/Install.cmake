# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Halvestine project
#
# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it.
include(GNUInstallDirs)

# Names the project has yet to settle for good: the AppStream id is the reversed domain of
# the home page.
set(HALVESTINE_HOMEPAGE "https://halvestine.example.org/" CACHE STRING
    "The project's home page; the screenshot lies under it")
set(HALVESTINE_APP_ID "org.example.halvestine" CACHE STRING "The AppStream component id")
set(HALVESTINE_MAINTAINER "Halvestine developers <halvestine@example.org>" CACHE STRING
    "The Debian package's maintainer")

set(_halvestine_data ${PROJECT_SOURCE_DIR}/data)
set(_halvestine_generated ${PROJECT_BINARY_DIR}/data)
set(HALVESTINE_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/halvestine)

# The build tree keeps its settings beside the executable, as a portable copy does.
file(GENERATE OUTPUT $<TARGET_FILE_DIR:halvestine>/halvestine.portable
     CONTENT "The settings of this copy are kept in halvestine.cfg beside it.\n")

configure_file(${_halvestine_data}/halvestine.metainfo.xml.in
               ${_halvestine_generated}/${HALVESTINE_APP_ID}.metainfo.xml @ONLY)
configure_file(${_halvestine_data}/debian/copyright.in ${_halvestine_generated}/copyright @ONLY)

# The manual page and the changelog are installed compressed, without a time stamp.
find_program(HALVESTINE_GZIP gzip REQUIRED)
set(_halvestine_compressed)
foreach(name halvestine.1 changelog)
    if(name STREQUAL "changelog")
        set(_source ${_halvestine_data}/debian/changelog.in)
    else()
        set(_source ${_halvestine_data}/${name}.in)
    endif()
    configure_file(${_source} ${_halvestine_generated}/${name} @ONLY)
    add_custom_command(
        OUTPUT ${_halvestine_generated}/${name}.gz
        COMMAND ${HALVESTINE_GZIP} -9nkf ${_halvestine_generated}/${name}
        DEPENDS ${_halvestine_generated}/${name}
        COMMENT "Compressing ${name}"
        VERBATIM)
    list(APPEND _halvestine_compressed ${_halvestine_generated}/${name}.gz)
endforeach()
add_custom_target(halvestine_data ALL DEPENDS ${_halvestine_compressed})

install(TARGETS halvestine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_halvestine_data}/halvestine.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_halvestine_generated}/${HALVESTINE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${_halvestine_data}/icons/halvestine-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME halvestine.png)
endforeach()
install(FILES ${_halvestine_data}/icons/halvestine.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_halvestine_generated}/halvestine.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_halvestine_generated}/copyright ${_halvestine_generated}/changelog.gz
        DESTINATION ${HALVESTINE_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/halvestine/examples)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvestine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${HALVESTINE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quiz reader for 'What? Where? When?' without a host")
set(CPACK_PACKAGE_DESCRIPTION
    "Halvestine helps a group of players run a quiz in the manner of the Russian
game 'What? Where? When?' without a host: one of the players reads the
questions aloud and keeps the time. It shows one question of a plain-text
question package at a time, the answer only when asked, and times each
question with optional warning sounds. The interface is in Russian.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HALVESTINE_HOMEPAGE})
# The libraries come from dpkg-shlibdeps. Without the translations Qt's own dialogs speak
# English. The sounds play through Qt Multimedia's FFmpeg plugin, which is loaded at run time
# (so shlibdeps cannot see it) and ships in libqt6multimedia6 together with its FFmpeg
# libraries; it reaches PulseAudio (or PipeWire's PulseAudio server).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libqt6multimedia6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio")
include(CPack)
