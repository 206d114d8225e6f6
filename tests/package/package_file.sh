# Sourced by the package tests: sets DEB to the package that scripts/package
# made in the folder given, named as Debian names it.
package_file() {
    local build=$1 arch
    arch=$(dpkg --print-architecture)
    DEB="$build/calvora_1.00_${arch}.deb"
    if [ ! -f "$DEB" ]; then
        echo "FAIL: no $DEB; in $build there is: $(ls "$build"/*.deb 2>/dev/null || echo 'no package')" >&2
        return 1
    fi
}
