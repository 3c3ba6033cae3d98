# Code signing of hoplark.exe, the uninstaller and the setup program with
# osslsigncode (Authenticode, SHA-256), when the build is given the
# publisher's certificate. The password is only ever in its file: neither a
# command line nor the build's log holds it.
set(HOPLARK_SIGN_PKCS12 "" CACHE FILEPATH
    "The code-signing certificate and key, a PKCS#12 file; empty: the build stays unsigned")
set(HOPLARK_SIGN_PASSWORD_FILE "" CACHE FILEPATH
    "A file holding the password of HOPLARK_SIGN_PKCS12 (its first line)")
set(HOPLARK_SIGN_TIMESTAMP_URL "" CACHE STRING
    "An RFC 3161 time-stamping server for the signatures (optional)")

# HOPLARK_SIGN_FILE: the command that signs one file in place, its path
# appended (a CMake script, so that the build and makensis run the same
# thing); empty when unsigned.
set(HOPLARK_SIGN_FILE "")
if(HOPLARK_SIGN_PKCS12 STREQUAL "")
  message(NOTICE "Code signing: no certificate (HOPLARK_SIGN_PKCS12); hoplark.exe, the uninstaller "
                 "and the setup program are unsigned.")
else()
  find_program(OSSLSIGNCODE osslsigncode REQUIRED)
  foreach(setting HOPLARK_SIGN_PKCS12 HOPLARK_SIGN_PASSWORD_FILE)
    if(NOT IS_ABSOLUTE "${${setting}}" OR NOT EXISTS "${${setting}}")
      message(FATAL_ERROR "${setting} must name an existing file by its full path, not '${${setting}}'")
    endif()
  endforeach()
  if(NOT HOPLARK_SIGN_TIMESTAMP_URL STREQUAL "" AND NOT HOPLARK_SIGN_TIMESTAMP_URL MATCHES "^https?://")
    message(FATAL_ERROR "HOPLARK_SIGN_TIMESTAMP_URL must be an http:// or https:// address, "
                        "not '${HOPLARK_SIGN_TIMESTAMP_URL}'")
  endif()
  set(HOPLARK_SIGN_SCRIPT ${CMAKE_BINARY_DIR}/generated/sign_file.cmake)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/sign_file.cmake.in ${HOPLARK_SIGN_SCRIPT} @ONLY)
  set(HOPLARK_SIGN_FILE ${CMAKE_COMMAND} -P ${HOPLARK_SIGN_SCRIPT} --)
  message(STATUS "Code signing with ${HOPLARK_SIGN_PKCS12}")
endif()
