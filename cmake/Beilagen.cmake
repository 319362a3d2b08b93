# What the installation brings beside the program: the backup folder with an
# empty catalogue and the compiled help. The user's own files (backup.lis
# once it exists, Tamberlinox.ini) are never overwritten by a rebuild.

set(BEILAGEN_ZIEL ${CMAKE_BINARY_DIR}/bin)

# Empty catalogue: only a UTF-8 byte-order mark, so that any source path
# can be recorded exactly.
set(LEERER_KATALOG ${CMAKE_BINARY_DIR}/beilagen/backup.lis)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/beilagen)
if(NOT EXISTS ${LEERER_KATALOG})
  string(ASCII 239 187 191 BOM)
  file(WRITE ${LEERER_KATALOG} "${BOM}")
endif()

add_custom_target(beilagen ALL
  COMMAND ${CMAKE_COMMAND} -DZIEL=${BEILAGEN_ZIEL} -DKATALOG=${LEERER_KATALOG}
          -P ${CMAKE_SOURCE_DIR}/cmake/BackupOrdner.cmake
  COMMENT "Backup folder beside the program")
