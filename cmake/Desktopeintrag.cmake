# The desktop entry for a launcher installed at PRAEFIX/bin/tamberlinox:
# resources/tamberlinox.desktop.in with @EXEC@ replaced by the launcher's
# path, quoted so that any prefix works (a home folder may hold a blank).
#
#   PRAEFIX  the installed prefix as the desktop will see it (no DESTDIR)
#   VORLAGE  the template
#   DATEI    the entry to write
#
# Included by the installation; tests run it as a script (cmake -P).

# The Exec value naming the program 'pfad' as one argument. Inside double
# quotes a backslash, double quote, backquote and dollar sign take a
# backslash, a percent sign is doubled (field codes), and then the value's
# own string escapes double every backslash once more. A line end or tab
# cannot be named in an Exec value at all.
function(desktop_exec pfad ergebnis)
  if(pfad MATCHES "[\n\r\t]")
    message(FATAL_ERROR "The path \"${pfad}\" holds a line end or tab, which a desktop entry cannot name")
  endif()
  set(wert "${pfad}")
  string(REPLACE [[\]] [[\\]] wert "${wert}")
  string(REPLACE [["]] [[\"]] wert "${wert}")
  string(REPLACE [[`]] [[\`]] wert "${wert}")
  string(REPLACE [[$]] [[\$]] wert "${wert}")
  string(REPLACE [[%]] [[%%]] wert "${wert}")
  string(REPLACE [[\]] [[\\]] wert "${wert}")
  set(${ergebnis} "\"${wert}\"" PARENT_SCOPE)
endfunction()

if(DEFINED DATEI)
  desktop_exec("${PRAEFIX}/bin/tamberlinox" exec)
  file(READ "${VORLAGE}" eintrag)
  string(REPLACE "@EXEC@" "${exec}" eintrag "${eintrag}")
  file(WRITE "${DATEI}" "${eintrag}")
endif()
