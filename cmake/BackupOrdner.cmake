# Creates ZIEL/BACKUP with an empty catalogue unless one already exists.
file(MAKE_DIRECTORY ${ZIEL}/BACKUP)
if(NOT EXISTS ${ZIEL}/BACKUP/backup.lis)
  file(COPY ${KATALOG} DESTINATION ${ZIEL}/BACKUP)
endif()
