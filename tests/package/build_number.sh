#!/usr/bin/env bash
# Prints the build number the packages of SOURCE_DIR must carry: the build's
# CALVORA_BUILD_NUMBER where it was given one (in the environment), else the
# number of commits up to HEAD, counted here by git, or 0 where they cannot
# be counted (no git checkout of that tree, or a shallow one), saying so.
#
#   build_number.sh SOURCE_DIR
set -euo pipefail
source=$1
if [ -n "${CALVORA_BUILD_NUMBER:-}" ]; then
    echo "$CALVORA_BUILD_NUMBER"
    exit 0
fi
uncounted() { echo "build_number: $1, so the build number is 0" >&2; echo 0; exit 0; }
top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null) || uncounted "$source is not a git checkout"
[ "$(realpath "$top")" = "$(realpath "$source")" ] || uncounted "$source lies inside the checkout $top"
[ "$(git -C "$source" rev-parse --is-shallow-repository)" = false ] ||
    uncounted "$source is a shallow clone, whose earlier commits are missing"
git -C "$source" rev-list --count HEAD
