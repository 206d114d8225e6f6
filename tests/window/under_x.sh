#!/usr/bin/env bash
# Runs a window test under a private Xvfb with openbox, for what only a real X
# server has (the middle-click selection).
#
#   under_x.sh TEST [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../e2e/xsession.sh"
for tool in Xvfb openbox wmctrl; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/bootstrap installs it)" >&2; exit 77; }
done
x_session_start
"$@"
