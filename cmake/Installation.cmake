# cmake --install: the program with its help in one folder of the prefix
# (lib/tamberlinox), a launcher in bin/, a desktop entry, the icons of the
# hicolor theme and AppStream metadata (and, from Paket.cmake, the manual
# page, changelog and copyright). `cmake --build <dir> --target uninstall`
# removes what the last installation from that build put there.
#
# Without a prefix given at configure time (-DCMAKE_INSTALL_PREFIX) or at
# install time (--prefix), the prefix is chosen when the installation runs,
# for the user running it: /usr/local for root, ~/.local for everyone else.
# It is never fixed to the home of whoever configured the build.
#
# Beside a program installed outside /usr go the backup folder with an empty
# catalogue, which the program uses there when the folder is the user's;
# under /usr (the package, /usr/local) the program keeps its backups and
# settings in each user's data folder instead (see basis/programmordner.h),
# so nothing of the user's is installed there.

# Build folders configured before the prefix was chosen at install time
# cached the configuring user's ~/.local as if it had been asked for.
if(NOT DEFINED TAMBERLINOX_PRAEFIX_BEIM_INSTALLIEREN AND EXISTS ${CMAKE_BINARY_DIR}/CMakeCache.txt
   AND DEFINED ENV{HOME} AND CMAKE_INSTALL_PREFIX STREQUAL "$ENV{HOME}/.local")
  set(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT TRUE)
endif()
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "" CACHE PATH
      "Installation prefix; empty: chosen at install time (root: /usr/local, others: ~/.local)" FORCE)
endif()
set(TAMBERLINOX_PRAEFIX_BEIM_INSTALLIEREN TRUE CACHE INTERNAL "")

set(PROGRAMM_ORDNER lib/tamberlinox)
set(METAINFO_NAME example.tamberlinox.tamberlinox.metainfo.xml)

# ---- Icons of the hicolor theme, drawn by the program's own code ----------
set(ICON_BAU ${CMAKE_BINARY_DIR}/icons)
set(ICON_GROESSEN 16 24 32 48 64 128 256)
set(ICON_DATEIEN)
foreach(n ${ICON_GROESSEN})
  list(APPEND ICON_DATEIEN ${ICON_BAU}/${n}x${n}/apps/tamberlinox.png)
endforeach()
add_executable(iconbilder ${CMAKE_SOURCE_DIR}/resources/iconbilder.cpp)
target_link_libraries(iconbilder PRIVATE tamberlinox_fenster)
set_target_properties(iconbilder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/werkzeuge)
add_custom_command(
  OUTPUT ${ICON_DATEIEN}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:iconbilder> ${ICON_BAU}
  DEPENDS iconbilder
  COMMENT "Drawing the icons"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${ICON_DATEIEN})

# AppStream metadata with the project's version.
set(METAINFO ${CMAKE_BINARY_DIR}/beilagen/${METAINFO_NAME})
configure_file(${CMAKE_SOURCE_DIR}/resources/tamberlinox.metainfo.xml ${METAINFO} @ONLY)

# ---- The prefix, chosen first of all when the installation runs -----------
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"\")
    execute_process(COMMAND id -u OUTPUT_VARIABLE nutzer OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(nutzer STREQUAL \"0\")
      set(CMAKE_INSTALL_PREFIX /usr/local)
    elseif(DEFINED ENV{HOME} AND IS_ABSOLUTE \"\$ENV{HOME}\")
      set(CMAKE_INSTALL_PREFIX \"\$ENV{HOME}/.local\")
    else()
      message(FATAL_ERROR \"No prefix given and HOME is not set: cmake --install <dir> --prefix <folder>\")
    endif()
    message(STATUS \"Prefix: \${CMAKE_INSTALL_PREFIX}\")
  endif()
")

install(TARGETS tamberlinox RUNTIME DESTINATION ${PROGRAMM_ORDNER})

if(HILFE_VORHANDEN)
  install(FILES ${HILFE_ERGEBNIS} DESTINATION ${PROGRAMM_ORDNER})
endif()

install(FILES ${CMAKE_SOURCE_DIR}/resources/tamberlinox.svg
        DESTINATION share/icons/hicolor/scalable/apps)
foreach(n ${ICON_GROESSEN})
  install(FILES ${ICON_BAU}/${n}x${n}/apps/tamberlinox.png DESTINATION share/icons/hicolor/${n}x${n}/apps)
endforeach()
install(FILES ${METAINFO} DESTINATION share/metainfo)

# Backup folder with an empty catalogue outside /usr; a catalogue already
# there holds the user's backups and is kept. Launcher in bin/ as a relative
# symbolic link (the program finds its folder through the link's target),
# and a desktop entry that names the launcher by its installed path, quoted
# as the desktop entry rules ask (a home folder may hold a blank). What is
# written here goes into the installation's manifest for uninstall, as
# CMake lists files there: by their path under the prefix, without DESTDIR.
install(CODE "
  set(praefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(ziel \"\$ENV{DESTDIR}\${praefix}\")
  if(NOT praefix MATCHES \"^/usr(/|\$)\")
    set(ZIEL \"\${ziel}/${PROGRAMM_ORDNER}\")
    set(KATALOG \"${LEERER_KATALOG}\")
    set(katalog_neu TRUE)
    if(EXISTS \"\${ZIEL}/BACKUP/backup.lis\")
      set(katalog_neu FALSE)
    endif()
    include(\"${CMAKE_SOURCE_DIR}/cmake/BackupOrdner.cmake\")
    if(katalog_neu)
      message(STATUS \"Installing: \${ZIEL}/BACKUP/backup.lis\")
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${praefix}/${PROGRAMM_ORDNER}/BACKUP/backup.lis\")
    endif()
  endif()

  set(starter \"\${ziel}/bin/tamberlinox\")
  message(STATUS \"Installing: \${starter}\")
  file(MAKE_DIRECTORY \"\${ziel}/bin\")
  file(REMOVE \"\${starter}\")
  file(CREATE_LINK \"../${PROGRAMM_ORDNER}/tamberlinox\" \"\${starter}\" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${praefix}/bin/tamberlinox\")

  set(PRAEFIX \"\${praefix}\")
  set(VORLAGE \"${CMAKE_SOURCE_DIR}/resources/tamberlinox.desktop.in\")
  set(DATEI \"\${ziel}/share/applications/tamberlinox.desktop\")
  message(STATUS \"Installing: \${DATEI}\")
  file(MAKE_DIRECTORY \"\${ziel}/share/applications\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/Desktopeintrag.cmake\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${praefix}/share/applications/tamberlinox.desktop\")
")

# Removes what the last `cmake --install` from this build wrote (its
# manifest), never the user's files: backup copies, a catalogue with lines
# and Tamberlinox.ini stay.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/Deinstallation.cmake
  COMMENT "Removing the installed files"
  VERBATIM)
include(${CMAKE_CURRENT_LIST_DIR}/Paket.cmake)
