# cmake --install: the program with its backup folder and help in one folder
# of the prefix, plus a launcher in bin/, a desktop entry and an icon.
#
# The program writes beside itself (Tamberlinox.ini, BACKUP/), so its folder
# must be writable by the user. Without an explicit prefix the installation
# therefore goes to the user's own ~/.local rather than to /usr/local.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Installation prefix" FORCE)
endif()

set(PROGRAMM_ORDNER lib/tamberlinox)

install(TARGETS tamberlinox RUNTIME DESTINATION ${PROGRAMM_ORDNER})

if(HILFE_VORHANDEN)
  install(FILES ${HILFE_ERGEBNIS} DESTINATION ${PROGRAMM_ORDNER})
endif()

install(FILES ${CMAKE_SOURCE_DIR}/resources/tamberlinox.svg
        DESTINATION share/icons/hicolor/scalable/apps)

# Backup folder with an empty catalogue; a catalogue already there holds the
# user's backups and is kept. Launcher in bin/ as a relative symbolic link
# (the program finds its folder through the link's target), and a desktop
# entry that names the launcher by its installed path.
install(CODE "
  set(ZIEL \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PROGRAMM_ORDNER}\")
  set(KATALOG \"${LEERER_KATALOG}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/BackupOrdner.cmake\")

  set(starter \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/tamberlinox\")
  message(STATUS \"Installing: \${starter}\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(REMOVE \"\${starter}\")
  file(CREATE_LINK \"../${PROGRAMM_ORDNER}/tamberlinox\" \"\${starter}\" SYMBOLIC)

  set(eintrag \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/tamberlinox.desktop\")
  message(STATUS \"Installing: \${eintrag}\")
  file(WRITE \"\${eintrag}\" \"[Desktop Entry]
Type=Application
Version=1.0
Name=Tamberlinox
GenericName=Hex-Editor
Comment=Dateien Byte für Byte ansehen und bearbeiten
Keywords=Hex;Hexadezimal;Binär;Editor;Byte;
Exec=\${CMAKE_INSTALL_PREFIX}/bin/tamberlinox
Icon=tamberlinox
Terminal=false
Categories=Utility;
StartupWMClass=tamberlinox
\")
")
