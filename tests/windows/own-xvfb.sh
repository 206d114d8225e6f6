# Sourced by the Windows scripts: an X server of their own for Wine.
#
#   own_xvfb PATH SIZE SECONDS
#
# starts Xvfb with a screen of SIZE (WIDTHxHEIGHT) on a display whose number
# it picks itself (-displayfd: xvfb-run -a looks for a free number first,
# which two runs at once can both take), its number in PATH.display and its
# output in PATH.log, and waits up to SECONDS for it. Sets xvfb_pid and
# xvfb_display (":N"); fails, showing the server's output, where it does not
# start.
own_xvfb() {
    local path=$1 size=$2 tenths=$(($3 * 10))
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$path.display" >"$path.log" 2>&1 &
    xvfb_pid=$!
    until grep -q '[0-9]' "$path.display" 2>/dev/null; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || [ $tenths -le 0 ]; then
            kill "$xvfb_pid" 2>/dev/null || true
            echo "Xvfb did not start:" >&2
            cat "$path.log" >&2
            return 1
        fi
        sleep 0.1
        tenths=$((tenths - 1))
    done
    xvfb_display=":$(tr -dc 0-9 <"$path.display")"
}
