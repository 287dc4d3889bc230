# Installation and the Debian package (`make package`: CPack's DEB generator).
# Programs in bin, the help texts and shipped data in share/zimu, a desktop entry,
# an icon, a manual page for each program made from its own help, and the Debian
# copyright and changelog. The package installs below /usr.
include(GNUInstallDirs)
# Installing (and packing) takes what is built and builds nothing, not the whole tree
# with its tests: `make package` builds the programs and the pages first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(ZIMU_PACKAGE_MAINTAINER "zimu maintainers <maintainers@users.noreply.c-seed-1662ce5b.example>"
    CACHE STRING "Maintainer field of the Debian package")

# Manual pages from the built programs' --help, so they never drift from it.
set(man_dir ${CMAKE_BINARY_DIR}/man)
set(man_pages)
foreach(entry
        "zimu|the operator window for caption machines|OFF"
        "zimu-cli|the caption machines' operations from the command line|ON"
        "zimu-sim|a bus of virtual caption machines on a pseudo-terminal|OFF")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 summary)
    list(GET entry 2 commands)
    add_custom_command(OUTPUT ${man_dir}/${program}.1.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DNAME=${program}
                "-DSUMMARY=${summary}" -DVERSION=${PROJECT_VERSION} -DCOMMANDS=${commands}
                -DOUTPUT=${man_dir}/${program}.1 -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
        COMMAND gzip -9nf ${man_dir}/${program}.1
        DEPENDS ${program} ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
        COMMENT "Manual page of ${program} from its --help"
        VERBATIM)
    list(APPEND man_pages ${man_dir}/${program}.1.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})

# The Debian changelog of this version, compressed as Debian keeps it.
set(ZIMU_PACKAGE_VERSION ${PROJECT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
    VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)

# Relocations resolved and made read-only at start-up (Debian's hardening for programs).
target_link_options(zimu PRIVATE -Wl,-z,relro,-z,now)
target_link_options(zimu-cli PRIVATE -Wl,-z,relro,-z,now)
target_link_options(zimu-sim PRIVATE -Wl,-z,relro,-z,now)

install(TARGETS zimu zimu-cli zimu-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zimu)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zimu)
install(FILES packaging/zimu.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/zimu.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zimu)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zimu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZIMU_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "operator program for caption machines (字幕机)")
# Lines of at most 80 characters, as Debian shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Caption machines are video overlay boxes looped into a TV or camera signal"
    "that lay captions, pictures, a logo and QR codes over the picture; one PC"
    "drives one device or an RS-485 bus of them over a serial line."
    "This package holds the operator window zimu, the command-line tool zimu-cli"
    "for scripts and headless machines, and zimu-sim, a bus of virtual caption"
    "machines on a pseudo-terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries through dpkg-shlibdeps; what the programs load at run time besides them:
# Qt's platform plugins, and the fonts that "黑体" and "Arial" resolve to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wqy-zenhei, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
