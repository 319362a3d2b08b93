# cmake --build <dir> --target uninstall: removes what the last
# `cmake --install` from that build folder wrote, as its manifest lists it.
# The user's files stay: a catalogue that lists backups (anything but the
# empty one the installation brought), the backup copies and Tamberlinox.ini,
# and with them the folders that hold them.
#
#   MANIFEST  the build folder's install_manifest.txt
#
# The manifest names the files as installed under the prefix; an
# installation into DESTDIR is removed with the same DESTDIR set.

if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to remove: ${MANIFEST} is missing (no `cmake --install` from this build folder)")
endif()

file(STRINGS "${MANIFEST}" dateien)
set(ordner)
foreach(datei IN LISTS dateien)
  set(datei "$ENV{DESTDIR}${datei}")
  get_filename_component(name "${datei}" NAME)
  get_filename_component(oben "${datei}" DIRECTORY)
  if(name STREQUAL "backup.lis" AND EXISTS "${datei}" AND NOT IS_SYMLINK "${datei}")
    file(READ "${datei}" inhalt HEX)
    if(NOT inhalt STREQUAL "efbbbf")
      message(STATUS "Kept (it lists backups): ${datei}")
      continue()
    endif()
  endif()
  if(IS_SYMLINK "${datei}" OR EXISTS "${datei}")
    message(STATUS "Removing: ${datei}")
    file(REMOVE "${datei}")
    if(IS_SYMLINK "${datei}" OR EXISTS "${datei}")
      message(FATAL_ERROR "Cannot remove ${datei}")
    endif()
  endif()
  list(APPEND ordner "${oben}")
endforeach()

# The program's own folders go when nothing is left in them; folders shared
# with other programs (bin, share/applications, the icon theme) stay.
list(REMOVE_DUPLICATES ordner)
foreach(o IN LISTS ordner)
  if(o MATCHES "/(lib|share/doc)/tamberlinox$")
    foreach(leer "${o}/BACKUP" "${o}")
      file(GLOB rest LIST_DIRECTORIES true "${leer}/*" "${leer}/.*")
      if(IS_DIRECTORY "${leer}" AND NOT rest)
        message(STATUS "Removing: ${leer}")
        file(REMOVE_RECURSE "${leer}")
      elseif(IS_DIRECTORY "${leer}")
        message(STATUS "Kept (it holds the user's files): ${leer}")
      endif()
    endforeach()
  endif()
endforeach()
