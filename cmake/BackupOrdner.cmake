# Creates ZIEL/BACKUP with an empty catalogue unless one already exists: an
# existing catalogue lists the user's backups and is never replaced.
# Used by the build (script mode) and by the installation (included).
file(MAKE_DIRECTORY "${ZIEL}/BACKUP")
if(NOT EXISTS "${ZIEL}/BACKUP/backup.lis")
  file(COPY "${KATALOG}" DESTINATION "${ZIEL}/BACKUP")
endif()
