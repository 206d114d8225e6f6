# Sourced by the package tests: sets DEB to the package that scripts/package
# made in the folder given, named as Debian names it (calvora_1.00+N_ARCH.deb,
# N the build number), the only one there.
package_file() {
    local build=$1 arch found
    arch=$(dpkg --print-architecture)
    found=$(find "$build" -maxdepth 1 -name "calvora_1.00+*_${arch}.deb")
    if [ -z "$found" ] || [ "$(wc -l <<<"$found")" != 1 ]; then
        echo "FAIL: no single calvora_1.00+N_${arch}.deb in $build, where there is: $(ls "$build"/*.deb 2>/dev/null || echo 'no package')" >&2
        return 1
    fi
    DEB=$found
}
