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

# ---- Help -----------------------------------------------------------------
# The pages and the help project in resources/help are copied into a staging
# folder together with PNG files of the program's pictures, compiled there by
# qhelpgenerator, and Tamberlinox.qch / Tamberlinox.qhc are put beside the
# program. The collection refers to the .qch by a path relative to itself, so
# the two files can move together.

set(HILFE_QUELLE ${CMAKE_SOURCE_DIR}/resources/help)
set(HILFE_BAU ${CMAKE_BINARY_DIR}/hilfe)
set(HILFE_ERGEBNIS ${BEILAGEN_ZIEL}/Tamberlinox.qch ${BEILAGEN_ZIEL}/Tamberlinox.qhc)

# Debian keeps the Qt 6 generator out of PATH; look in Qt's own folders first.
set(QHELPGENERATOR_ORTE /usr/lib/qt6/libexec /usr/lib/qt6/bin)
if(QT6_INSTALL_PREFIX AND QT6_INSTALL_LIBEXECS)
  list(PREPEND QHELPGENERATOR_ORTE ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS})
endif()
if(QT6_INSTALL_PREFIX AND QT6_INSTALL_BINS)
  list(APPEND QHELPGENERATOR_ORTE ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
endif()
find_program(QHELPGENERATOR NAMES qhelpgenerator qhelpgenerator-qt6
  HINTS ${QHELPGENERATOR_ORTE}
  DOC "Qt 6 help generator (Debian package qt6-documentation-tools)")

if(QHELPGENERATOR)
  file(GLOB_RECURSE HILFE_DATEIEN CONFIGURE_DEPENDS ${HILFE_QUELLE}/*)

  add_executable(hilfebilder ${CMAKE_SOURCE_DIR}/resources/hilfebilder.cpp)
  target_link_libraries(hilfebilder PRIVATE tamberlinox_fenster)
  set_target_properties(hilfebilder PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/werkzeuge)

  # The results are copied under a temporary name and renamed, so a program
  # or test that has the old files open never reads a half-written file.
  add_custom_command(
    OUTPUT ${HILFE_ERGEBNIS}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${HILFE_BAU}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${HILFE_QUELLE} ${HILFE_BAU}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:hilfebilder> ${HILFE_BAU}/bilder
    COMMAND ${QHELPGENERATOR} -s ${HILFE_BAU}/tamberlinox.qhcp -o ${HILFE_BAU}/Tamberlinox.qhc
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BEILAGEN_ZIEL}
    COMMAND ${CMAKE_COMMAND} -E copy ${HILFE_BAU}/Tamberlinox.qch ${BEILAGEN_ZIEL}/Tamberlinox.qch.neu
    COMMAND ${CMAKE_COMMAND} -E copy ${HILFE_BAU}/Tamberlinox.qhc ${BEILAGEN_ZIEL}/Tamberlinox.qhc.neu
    COMMAND ${CMAKE_COMMAND} -E rename ${BEILAGEN_ZIEL}/Tamberlinox.qch.neu ${BEILAGEN_ZIEL}/Tamberlinox.qch
    COMMAND ${CMAKE_COMMAND} -E rename ${BEILAGEN_ZIEL}/Tamberlinox.qhc.neu ${BEILAGEN_ZIEL}/Tamberlinox.qhc
    DEPENDS ${HILFE_DATEIEN} hilfebilder
    COMMENT "Compiling the help"
    VERBATIM)
  add_custom_target(hilfe ALL DEPENDS ${HILFE_ERGEBNIS})
  set(HILFE_VORHANDEN TRUE)
else()
  message(WARNING "qhelpgenerator not found (install qt6-documentation-tools): "
                  "the program is built without its help files.")
  set(HILFE_VORHANDEN FALSE)
endif()
