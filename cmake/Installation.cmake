# cmake --install: the program with its backup folder and help in one folder
# of the prefix, plus a launcher entry and an icon.
include(GNUInstallDirs)
set(PROGRAMM_ORDNER ${CMAKE_INSTALL_LIBDIR}/tamberlinox)
install(TARGETS tamberlinox RUNTIME DESTINATION ${PROGRAMM_ORDNER})
install(FILES ${LEERER_KATALOG} DESTINATION ${PROGRAMM_ORDNER}/BACKUP)
