# Two builds of one commit, in any two folders, give the same bytes: the
# program, the help file, the sounds and the setup program. Every time
# written into a file is the time of the last commit, and no file holds the
# folder it was built in.

# The time of the last commit, as SOURCE_DATE_EPOCH (seconds since 1970):
# taken as given from the environment, else from git, else (a source tree
# without its history) from the time of this project's CMakeLists.txt.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(HOPLARK_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_program(GIT_PROGRAM git)
  set(_commit_time "")
  if(GIT_PROGRAM)
    execute_process(COMMAND ${GIT_PROGRAM} -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE _commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET RESULT_VARIABLE _git_result)
    if(NOT _git_result EQUAL 0)
      set(_commit_time "")
    endif()
  endif()
  if(_commit_time STREQUAL "")
    file(TIMESTAMP ${CMAKE_SOURCE_DIR}/CMakeLists.txt _commit_time "%s" UTC)
  endif()
  set(HOPLARK_SOURCE_DATE_EPOCH "${_commit_time}")
endif()
if(NOT HOPLARK_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, not '${HOPLARK_SOURCE_DATE_EPOCH}'")
endif()
# Kept in a file that changes only with the time, so that what was made
# with another time is made again (a link, the help file).
set(HOPLARK_SOURCE_DATE_FILE ${CMAKE_BINARY_DIR}/generated/source_date_epoch)
file(CONFIGURE OUTPUT ${HOPLARK_SOURCE_DATE_FILE} CONTENT "${HOPLARK_SOURCE_DATE_EPOCH}\n")
# The tools that write a time (the linker and strip for the PE header, the
# help compiler) read it from their environment.
set(HOPLARK_WITH_SOURCE_DATE ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${HOPLARK_SOURCE_DATE_EPOCH})

# No folder of this machine in the objects, the debug information or
# __FILE__: the source root (and the build folder, when it is elsewhere)
# become relative names.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${CMAKE_BINARY_DIR} _build_inside_source)
if(NOT _build_inside_source)
  add_compile_options(-ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
endif()

# MinGW's ld writes SOURCE_DATE_EPOCH as the PE header's time stamp (and
# the current time without it); the build id (--build-id) is a hash of the
# linked image, so it follows from the sources alone.
set(CMAKE_C_LINKER_LAUNCHER ${HOPLARK_WITH_SOURCE_DATE})
set(CMAKE_CXX_LINKER_LAUNCHER ${HOPLARK_WITH_SOURCE_DATE})

# Static libraries without member times, owners or modes (ar's D), whatever
# the default of the binutils at hand.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_FINISH "<CMAKE_RANLIB> -D <TARGET>")
endforeach()
