# A program of ours may import only KnownDLLs: any other DLL it imports is
# looked for in the program's folder first (tests/win32/check_imports.sh says
# why). hoplark_check_imports(TARGET) makes every build of TARGET run that
# check on the linked program and fail when it finds another import; call it
# for each executable that ships.
set(HOPLARK_CHECK_IMPORTS ${CMAKE_SOURCE_DIR}/tests/win32/check_imports.sh)
function(hoplark_check_imports target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${HOPLARK_CHECK_IMPORTS} ${CMAKE_OBJDUMP} $<TARGET_FILE:${target}>
    COMMENT "Checking that ${target} imports only KnownDLLs"
    VERBATIM)
endfunction()
