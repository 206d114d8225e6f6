#!/usr/bin/env bash
# lintian on the Debian package: no tag at all, pedantic and informational
# ones included.
#
#   lintian.sh PACKAGE_BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/package_file.sh"
package_file "$1"

status=0
output=$(lintian --fail-on error,warning,info,pedantic --display-info --pedantic "$DEB" 2>&1) || status=$?
[ -z "$output" ] || echo "$output"
if [ "$status" -ne 0 ]; then
    echo "FAIL: lintian reports tags on $DEB (status $status)" >&2
    exit 1
fi
# Beside its tags lintian may say something of its own (that it runs as root).
if grep -qE '^[EWIPXCO]: ' <<<"$output"; then
    echo "FAIL: lintian tags $DEB" >&2
    exit 1
fi
echo "lintian: no tag, pedantic and informational ones included"
