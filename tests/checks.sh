# Sourced by the shell tests: checks that count their failures, and skipping.
#
#   fail MESSAGE     reports a failed check; the test goes on, and fails at its end
#   skip REASON      ends the test as skipped (status 77, CTest's SKIP_RETURN_CODE)

failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

skip() {
    echo "SKIPPED: $*" >&2
    exit 77
}
