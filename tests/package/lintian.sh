#!/usr/bin/env bash
# lintian on the Debian package: no error and no warning. Its informational
# tags are printed too, for whoever reads the log.
#
#   lintian.sh PACKAGE_BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/package_file.sh"
package_file "$1"

status=0
output=$(lintian --fail-on error,warning --display-info "$DEB" 2>&1) || status=$?
[ -z "$output" ] || echo "$output"
if [ "$status" -ne 0 ]; then
    echo "FAIL: lintian reports errors or warnings on $DEB (status $status)" >&2
    exit 1
fi
echo "lintian: no error, no warning"
