# Sourced by the shell tests: checks that count their failures, and skipping.
#
#   fail MESSAGE     reports a failed check; the test goes on, and fails at its end
#   skip REASON      ends the test as skipped (status 77, CTest's SKIP_RETURN_CODE),
#                    saying why; under CI (CI=true) it fails instead: CI runs
#                    on the machine scripts/bootstrap set up, where every test
#                    can run, so a reason to skip there is a fault
#   within SECONDS COMMAND...
#                    runs COMMAND every tenth of a second until it succeeds, for
#                    SECONDS at most; fails where it never did

failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

skip() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: cannot run here, and CI=true allows no skip: $*" >&2
        exit 1
    fi
    echo "SKIPPED: $*" >&2
    exit 77
}

within() {
    local tenths=$(($1 * 10))
    shift
    until "$@"; do
        ((--tenths > 0)) || return 1
        sleep 0.1
    done
}
