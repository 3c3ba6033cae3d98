# Shared by the help checks' own tests: counts one case in `passed` and
# `failed`. A case passes when the check succeeded and nothing was expected,
# or when it failed saying what was expected.
record_outcome() {  # case name, expected message ("" for success), exit status, output
  local name=$1 expected=$2 status=$3 output=$4
  if [[ -z "$expected" && $status -eq 0 ]] || [[ -n "$expected" && $status -ne 0 && "$output" == *"$expected"* ]]; then
    echo "ok $name"; passed=$((passed + 1))
  else
    echo "FAILED $name: status $status, expected ${expected:-success}, got:"; echo "$output"
    failed=$((failed + 1))
  fi
}
