# Shared by the help checks' own tests: a scratch folder for their fixtures
# (`work`, gone when the test ends) and the count of their cases.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

# Counts one case in `passed` and `failed`. A case passes when the check
# succeeded and nothing was expected, or when it failed saying what was
# expected.
record_outcome() {  # case name, expected message ("" for success), exit status, output
  local name=$1 expected=$2 status=$3 output=$4
  if [[ -z "$expected" && $status -eq 0 ]] || [[ -n "$expected" && $status -ne 0 && "$output" == *"$expected"* ]]; then
    echo "ok $name"; passed=$((passed + 1))
  else
    echo "FAILED $name: status $status, expected ${expected:-success}, got:"; echo "$output"
    failed=$((failed + 1))
  fi
}

# Runs one case of a check whose own test defines `write_fixture FOLDER`
# (a sound fixture), `fault_<case> FOLDER` where the case changes it, and
# `run_check FOLDER` (the check over the fixture).
check_case() {  # case name, expected message ("" for a fixture that passes)
  local name=$1 expected=$2
  local folder=$work/$name
  write_fixture "$folder"
  if declare -F "fault_$name" >/dev/null; then "fault_$name" "$folder"; fi
  local output status
  output=$(run_check "$folder" 2>&1); status=$?
  record_outcome "$name" "$expected" "$status" "$output"
}

# Prints the count; fails when a case failed.
report_outcomes() {
  echo "$passed passed, $failed failed"
  [[ $failed -eq 0 ]]
}
