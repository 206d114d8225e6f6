# Sourced by the shell tests: checks that count their failures, skipping, and
# the waits on a fact that every test goes through.
#
#   fail MESSAGE     reports a failed check; the test goes on, and fails at its end
#   skip REASON      ends the test as skipped (status 77, CTest's SKIP_RETURN_CODE),
#                    saying why; under CI (CI=true) it fails instead: CI runs
#                    on the machine scripts/bootstrap set up, where every test
#                    can run, so a reason to skip there is a fault
#   within [--every PAUSE] [--while PID] SECONDS COMMAND...
#                    runs COMMAND until it succeeds, a tenth of a second (or
#                    PAUSE) between tries, for SECONDS of the clock at most
#                    (a fraction allowed), or while PID runs; fails where it
#                    never did. COMMAND runs in this shell: what it sets stays
#   alive PID        whether PID runs (a zombie does not)
#   ends_within SECONDS PID...
#                    waits until each PID has ended, for SECONDS at most in all;
#                    what is left is named on standard error, killed, and fails
#                    the wait. A child's status is left for the caller's wait

# Sourced again (by a session's helpers), it keeps the count so far.
failures=${failures:-0}

# Where a command ends the test under set -e, it names itself, its status and
# its place: without this such an end says nothing (e2e.desktop.openbox once
# failed so, with no word, beside two more CI runs). In functions and
# subshells too (errtrace); not where set -e is off, whose failing commands
# are meant.
checks_errexit() {
    local status=$?
    # (a command substitution runs without set -e: its failures are its own)
    [[ $- == *e* ]] || return 0
    echo "FAIL: \`$BASH_COMMAND\` ended with status $status, at ${BASH_SOURCE[1]:-?}:${BASH_LINENO[0]:-?}" >&2
}
if [[ $- == *e* ]]; then
    set -o errtrace
    trap checks_errexit ERR
fi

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

# Microseconds on the clock, now (EPOCHREALTIME has the locale's decimal
# point) or SECONDS from now ("1.5" allowed).
checks_now() {
    echo "${EPOCHREALTIME//[!0-9]/}"
}
checks_deadline() {
    local whole=${1%.*} fraction=
    [[ $1 == *.* ]] && fraction=${1#*.}
    fraction=${fraction}000000
    echo $(($(checks_now) + ${whole:-0} * 1000000 + 10#${fraction:0:6}))
}

within() {
    local pause=0.1 pid=
    while :; do
        case $1 in
        --every) pause=$2 ;;
        --while) pid=$2 ;;
        *) break ;;
        esac
        shift 2
    done
    local deadline
    deadline=$(checks_deadline "$1")
    shift
    until "$@"; do
        [ -z "$pid" ] || alive "$pid" || return 1
        (($(checks_now) < deadline)) || return 1
        [ "$pause" = 0 ] || sleep "$pause"
    done
}

alive() {
    local stat
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

checks_all_ended() {
    local pid
    for pid in "$@"; do
        ! alive "$pid" || return 1
    done
}

ends_within() {
    local seconds=$1 pid left=0
    shift
    within "$seconds" checks_all_ended "$@" || true
    for pid in "$@"; do
        if alive "$pid"; then
            echo "still running $seconds s on, killed: $(ps -o pid=,stat=,wchan=,args= -p "$pid" 2>/dev/null)" >&2
            # Where each of its threads waits, to tell a hang from slowness.
            if command -v gdb >/dev/null; then
                timeout 30 gdb -p "$pid" -batch -nx -ex "thread apply all bt 30" 2>/dev/null |
                    grep -E '^(Thread|#)' >&2 || true
            fi
            kill -KILL "$pid" 2>/dev/null || true
            left=1
        fi
    done
    return "$left"
}
