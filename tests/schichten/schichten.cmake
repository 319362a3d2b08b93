# Checks that includes between the source folders point one way only:
#   basis <- dokument <- backup, settings, search, print, about, inspektor, vergleich <- editor <- rahmen
# A file may include its own folder and the folders below it; the subsystems
# in the middle may use one another's headers. Run as
#   cmake -DQUELLEN=<src folder> -P schichten.cmake
set(stufe_basis 0)
set(stufe_dokument 1)
foreach(ordner backup settings search print about inspektor vergleich)
  set(stufe_${ordner} 2)
endforeach()
set(stufe_editor 3)
set(stufe_rahmen 4)

file(GLOB_RECURSE dateien "${QUELLEN}/*.h" "${QUELLEN}/*.cpp")
set(fehler "")
foreach(datei ${dateien})
  file(RELATIVE_PATH relativ "${QUELLEN}" "${datei}")
  string(REGEX MATCH "^[^/]+" ordner "${relativ}")
  if(NOT DEFINED stufe_${ordner})
    string(APPEND fehler "${relativ}: folder ${ordner} has no place in the layering\n")
    continue()
  endif()
  file(STRINGS "${datei}" zeilen REGEX "^#include \"[a-z]+/")
  foreach(zeile ${zeilen})
    string(REGEX MATCH "\"([a-z]+)/" _ "${zeile}")
    set(ziel "${CMAKE_MATCH_1}")
    if(NOT DEFINED stufe_${ziel})
      continue()
    endif()
    if(stufe_${ziel} GREATER stufe_${ordner}
       OR (stufe_${ordner} LESS 2 AND NOT ziel STREQUAL ordner AND stufe_${ziel} EQUAL stufe_${ordner}))
      string(APPEND fehler "${relativ}: ${zeile} points upwards (${ordner} -> ${ziel})\n")
    endif()
  endforeach()
endforeach()
if(fehler)
  message(FATAL_ERROR "Includes against the layering:\n${fehler}")
endif()
