# The key of the release site's manifests. HOPLARK_UPDATE_KEY signs them (the
# site is written by release/site/); the updater is built with its public
# key, taken from it or, for a build made without the private key, from
# HOPLARK_UPDATE_PUBLIC_KEY. With neither, the updater says that it cannot
# check for updates. Like the code-signing password, the private key is only
# ever read from its file: no command, log or build file holds it.
set(HOPLARK_UPDATE_KEY "" CACHE FILEPATH
    "PEM file of the ECDSA P-256 private key that signs the release site's manifests (optional)")
set(HOPLARK_UPDATE_PUBLIC_KEY "" CACHE FILEPATH
    "PEM file of its public key, for a build without the private key (optional)")

# python3-ecdsa is Debian's: prefer the system's python, which has it.
find_program(HOPLARK_SITE_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT HOPLARK_SITE_PYTHON)
  find_program(HOPLARK_SITE_PYTHON NAMES python3 REQUIRED)
endif()

set(_key_arguments)
foreach(setting HOPLARK_UPDATE_KEY HOPLARK_UPDATE_PUBLIC_KEY)
  if(NOT "${${setting}}" STREQUAL "" AND (NOT IS_ABSOLUTE "${${setting}}" OR NOT EXISTS "${${setting}}"))
    message(FATAL_ERROR "${setting} must name an existing file by its full path, not '${${setting}}'")
  endif()
endforeach()
if(NOT HOPLARK_UPDATE_KEY STREQUAL "")
  set(_key_arguments --private ${HOPLARK_UPDATE_KEY})
  message(STATUS "Update key: the site's manifests are signed with ${HOPLARK_UPDATE_KEY}")
elseif(NOT HOPLARK_UPDATE_PUBLIC_KEY STREQUAL "")
  set(_key_arguments --public ${HOPLARK_UPDATE_PUBLIC_KEY})
  message(NOTICE "Update key: only the public key (HOPLARK_UPDATE_PUBLIC_KEY); the site's manifests are unsigned.")
else()
  message(NOTICE "Update key: none (HOPLARK_UPDATE_KEY, HOPLARK_UPDATE_PUBLIC_KEY); the updater cannot check "
                 "for updates and the site's manifests are unsigned.")
endif()
set(HOPLARK_UPDATE_KEY_HEADER ${CMAKE_BINARY_DIR}/generated/hoplark_update_key.h)
execute_process(COMMAND ${HOPLARK_SITE_PYTHON} ${CMAKE_SOURCE_DIR}/release/site/update_public_key.py
                        ${_key_arguments} --out ${HOPLARK_UPDATE_KEY_HEADER}
                RESULT_VARIABLE _key_result ERROR_VARIABLE _key_error)
if(NOT _key_result EQUAL 0)
  message(FATAL_ERROR "The update key could not be read: ${_key_error}")
endif()
# A new key file makes the header again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HOPLARK_UPDATE_KEY} ${HOPLARK_UPDATE_PUBLIC_KEY})
