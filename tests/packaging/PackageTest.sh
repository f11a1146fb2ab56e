#!/usr/bin/env bash
# Makes the Debian package from the built tree with cpack and checks its name, its files and its
# fields, above all that dpkg-shlibdeps named the Qt 6 libraries among its dependencies.
#   PackageTest.sh BUILD_DIR SOURCE_DIR DESKTOP_ID VERSION HAS_TABLE_TOOL
set -eu
build=$1 source=$2 id=$3 version=$4 has_table=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
fi
deb=$work/tarvenna_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb") among:"; ls "$work"; exit 1; }

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
files=(./usr/bin/tarvenna ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml)
for size in 16 32 48 64 128 256; do
    files+=(./usr/share/icons/hicolor/${size}x${size}/apps/$id.png)
done
[ "$has_table" = 1 ] && files+=(./usr/bin/tarvenna-table)
[ -f "$source/cli/tarvenna-table.1" ] && files+=(./usr/share/man/man1/tarvenna-table.1)
for file in "${files[@]}"; do
    grep -qxF "$file" "$work/contents" || fail "the package lacks $file"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarvenna ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
[ "$(field Section)" = devel ] || fail "Section is $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-dejavu-core; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
        fail "Depends does not name $library: $depends"
done

[ "$failures" -eq 0 ] && echo "ok: $(basename "$deb"), Depends: $depends"
[ "$failures" -eq 0 ]
