#!/usr/bin/env bash
# The AppStream file, as the build fills it in, passes appstreamcli's
# validation (offline), its id is the desktop entry's file name, its screenshot
# is the one in docs/ at the size it states, and its description counts the
# keys that the engine lists.
#
#   metainfo.sh METAINFO SOURCE_DIR KEYS
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

metainfo=$1
source=$2
keys_program=$3

appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate --no-net rejects $metainfo"

# One value from the file, by a small XPath-like query, with Python's parser.
query() {
    python3 - "$metainfo" "$1" <<'PY'
import sys
import xml.etree.ElementTree as ET
node = ET.parse(sys.argv[1]).getroot().find(sys.argv[2])
if node is not None:
    print(node.text if node.text is not None and node.text.strip() else "")
PY
}
attribute() {
    python3 - "$metainfo" "$1" "$2" <<'PY'
import sys
import xml.etree.ElementTree as ET
node = ET.parse(sys.argv[1]).getroot().find(sys.argv[2])
if node is not None:
    print(node.get(sys.argv[3], ""))
PY
}

id=$(query id)
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "the file is not named after its id $id"
[ -f "$source/window/$id.desktop" ] || fail "no desktop entry window/$id.desktop for the id $id"
[ "$(query "launchable[@type='desktop-id']")" = "$id.desktop" ] || fail "the launchable is not $id.desktop"

image=$(query "screenshots/screenshot/image")
case $image in
*/docs/screenshot.png) ;;
*) fail "the screenshot $image is not docs/screenshot.png" ;;
esac
if [ -f "$source/docs/screenshot.png" ]; then
    size=$(file -b "$source/docs/screenshot.png" | grep -o '[0-9]\+ x [0-9]\+' | tr -d ' ')
    stated="$(attribute screenshots/screenshot/image width)x$(attribute screenshots/screenshot/image height)"
    [ "$size" = "$stated" ] || fail "docs/screenshot.png is $size, the metainfo says $stated"
else
    fail "no docs/screenshot.png"
fi

description=$(python3 - "$metainfo" <<'PY'
import sys
import xml.etree.ElementTree as ET
for p in ET.parse(sys.argv[1]).getroot().findall("description/p"):
    print(" ".join(p.text.split()))
PY
)
count=$("$keys_program" --list | awk -F '\t' '$2 != "clear"' | wc -l)
grep -qF "a round clear key and $count keys," <<<"$description" ||
    fail "the description does not count the $count keys besides the clear key: $description"

[ "$failures" -eq 0 ] || exit 1
echo "metainfo: valid, id $id, screenshot $size"
