#!/usr/bin/env bash
# Runs a window test under a private Xvfb with openbox, for what only a real X
# server has (the middle-click selection).
#
#   under_x.sh TEST [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../checks.sh"
source "$(dirname "$0")/../e2e/xsession.sh"
for tool in Xvfb openbox wmctrl; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/bootstrap installs it)"
done
x_session_start
"$@"
