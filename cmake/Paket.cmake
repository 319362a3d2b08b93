# The Debian package (tools/paket, or `cpack -G DEB` in a build folder):
# tamberlinox_<version>_<arch>.deb with the installation of Installation.cmake
# under /usr. The libraries it needs are found by dpkg-shlibdeps; the Qt
# plugins it loads at run time (the platform plugins, SQLite for the help
# index) are named here, as no library dependency reveals them.

# The manual page, and the changelog and copyright a Debian package
# carries, compressed as Debian keeps them (gzip -9, no time stamp).
set(PAKET_DOKU ${CMAKE_BINARY_DIR}/beilagen/doku)
add_custom_command(
  OUTPUT ${PAKET_DOKU}/changelog.gz ${PAKET_DOKU}/tamberlinox.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PAKET_DOKU}
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/resources/debian/changelog > ${PAKET_DOKU}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/resources/tamberlinox.1 > ${PAKET_DOKU}/tamberlinox.1.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/debian/changelog ${CMAKE_SOURCE_DIR}/resources/tamberlinox.1
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(paketdoku ALL DEPENDS ${PAKET_DOKU}/changelog.gz ${PAKET_DOKU}/tamberlinox.1.gz)
install(FILES ${PAKET_DOKU}/changelog.gz ${CMAKE_SOURCE_DIR}/resources/debian/copyright
        DESTINATION share/doc/tamberlinox)
install(FILES ${PAKET_DOKU}/tamberlinox.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamberlinox)
set(CPACK_PACKAGE_VENDOR "Tamberlinox-Projekt")
set(CPACK_PACKAGE_CONTACT "Tamberlinox-Projekt <info@tamberlinox.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hex editor with a German user interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Tamberlinox shows any file as a table of hexadecimal values, 32 bytes to a
row, each row headed by its address, with the same bytes as characters beside
them. Bytes are overwritten in hex and a file is extended at its end; every
opened file is first copied into a backup folder in the user's data folder,
from where copies can be restored. Searching, replacing and printing with a
page preview are included.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.tamberlinox.example/")
# Installed with CMAKE_INSTALL_PREFIX=/usr into DESTDIR, so the installation
# sees the prefix the desktop entry names and the program runs from.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
