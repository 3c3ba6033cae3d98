# The names that the program, the setup program and the tests share, defined
# once: a name changed here changes everywhere. The C++ reads them from the
# generated header hoplark_shared_names.h (a narrow kName and a wide kNameW
# for each); makensis gets each as a define, NAME_IN_CAPITALS.
set(HOPLARK_SHARED_NAMES
  ProgramName          "Hoplark"
  ProgramFile          "hoplark.exe"
  HelpFile             "hlk.chm"
  # The data folder inside the common application-data folder, and the files
  # the program writes there: the settings and the first-start record.
  DataFolderName       "Hoplark"
  SettingsFile         "hlk.ini"
  FirstStartRecord     "first-start.done"
  # The probe file of the update check, in the program folder.
  ProbeFile            "su-test.tmp"
  # How a running Hoplark is recognised: it holds this mutex for its whole
  # run, and its windows are of these classes.
  SingleInstanceMutex  "Local\\Hoplark.SingleInstance"
  HostWindowClass      "HoplarkHostWindow"
  EditorWindowClass    "HoplarkHotkeyEditor"
  AboutWindowClass     "HoplarkAboutWindow"
  # The updater k-renew.exe beside the program: one at a time in a session,
  # with one window. Setup renames a running one aside to the leftover name
  # (Windows renames a running program but does not overwrite it).
  UpdaterFile          "k-renew.exe"
  UpdaterLeftover      "k-renew.exe.old"
  UpdateMutex          "Local\\Hoplark.Update"
  UpdateWindowClass    "HoplarkUpdateWindow"
  # Start at sign-in: a value of this name under the Run key; and the entry
  # among the installed programs.
  RunKey               "Software\\Microsoft\\Windows\\CurrentVersion\\Run"
  RunValueName         "Hoplark"
  UninstallKey         "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Hoplark"
)

# Writes the header into `header` and sets `defines_variable` to makensis's
# -D arguments.
function(hoplark_write_shared_names header defines_variable)
  string(CONCAT lines "#pragma once\n// Made by the build from cmake/hoplark_shared_names.cmake: the names that the\n"
            "// program, the setup program and the tests share.\nnamespace hoplark::shared {\n")
  set(defines)
  set(names ${HOPLARK_SHARED_NAMES})
  while(names)
    list(POP_FRONT names name value)
    string(REPLACE "\\" "\\\\" escaped "${value}")
    string(APPEND lines "inline constexpr char k${name}[] = \"${escaped}\";\n"
                        "inline constexpr wchar_t k${name}W[] = L\"${escaped}\";\n")
    string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" define "${name}")
    string(TOUPPER "${define}" define)
    list(APPEND defines "-D${define}=${value}")
  endwhile()
  string(APPEND lines "}  // namespace hoplark::shared\n")
  file(CONFIGURE OUTPUT ${header} CONTENT "${lines}" @ONLY)
  set(${defines_variable} ${defines} PARENT_SCOPE)
endfunction()
