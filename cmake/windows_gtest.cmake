# A GoogleTest program built for Windows and run under Wine. Wine reports a
# crashed program (a stack overflow, say) with exit code 0 and no summary, so
# the exit code proves nothing: the test passes only on GoogleTest's own
# "[  PASSED  ]" summary and fails on any "[  FAILED  ]" line.
function(add_windows_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMMAND")
  add_test(NAME ${name} COMMAND ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] [0-9]+ tests?\\."
    FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]"
    TIMEOUT 900)
endfunction()
