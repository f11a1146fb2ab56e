#!/usr/bin/env bash
# Makes the two Debian packages from the built tree with cpack and checks each one's name, files
# and fields: tarvenna-table depends on no Qt, tarvenna on Qt 6 and the fonts; each carries the
# copyright file and the changelog of this source; lintian finds no error and no warning; the
# packaged programs answer --version, the window's without a display, and tarvenna-table (built
# lean, no library but libc and libm) works out a formula with the parser it carries; its CMake
# package names it.
#   PackageTest.sh BUILD_DIR SOURCE_DIR DESKTOP_ID VERSION LEAN_STARTUP(1|0) [COMPLETION_FILE]
set -eu
build=$1 source=$2 id=$3 version=$4 lean_startup=$5 completion=${6:-}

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
architecture=$(dpkg --print-architecture)

table_files=(usr/bin/tarvenna-table usr/share/man/man1/tarvenna-table.1.gz
             usr/share/doc/tarvenna-table/copyright usr/share/doc/tarvenna-table/changelog.gz
             usr/share/cmake/Tarvenna/TarvennaConfig.cmake
             usr/share/cmake/Tarvenna/TarvennaConfigVersion.cmake)
[ -n "$completion" ] && table_files+=(usr/share/bash-completion/completions/tarvenna-table)
window_files=(usr/bin/tarvenna usr/share/man/man1/tarvenna.1.gz
              usr/share/doc/tarvenna/copyright usr/share/doc/tarvenna/changelog.gz
              usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml)
for size in 16 32 48 64 128 256; do
    window_files+=(usr/share/icons/hicolor/${size}x${size}/apps/$id.png)
done

# Checks one package: its file, its regular files exactly, its fields and its documents; leaves
# its tree in $work/<package>.
check_package() {
    local package=$1
    shift
    local deb=$work/${package}_${version}_$architecture.deb
    [ -f "$deb" ] || { fail "no $(basename "$deb") among: $(ls "$work")"; return; }
    local tree=$work/$package
    dpkg-deb -x "$deb" "$tree"
    diff <(printf '%s\n' "$@" | sort) <(cd "$tree" && find . -type f -o -type l | sed 's|^\./||' | sort) \
        >"$work/diff" || { fail "$package's files differ from those expected (< expected, > packaged):"; cat "$work/diff"; }

    local field
    for field in Package:$package Version:$version Section:devel Priority:optional; do
        [ "$(dpkg-deb -f "$deb" "${field%%:*}")" = "${field#*:}" ] ||
            fail "$package: ${field%%:*} is $(dpkg-deb -f "$deb" "${field%%:*}"), not ${field#*:}"
    done
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "$package: no Maintainer"

    local doc=$tree/usr/share/doc/$package
    cmp -s "$doc/copyright" "$source/packaging/copyright" || fail "$package: copyright is not packaging/copyright"
    gzip -dc "$doc/changelog.gz" | cmp -s - "$source/packaging/changelog" ||
        fail "$package: changelog.gz is not packaging/changelog"
    local latest
    latest=$(dpkg-parsechangelog -l "$source/packaging/changelog" -S Version)
    [ "$latest" = "$version" ] || fail "the changelog's latest entry is $latest, the package $version"
}
check_package tarvenna-table "${table_files[@]}"
check_package tarvenna "${window_files[@]}"

# Names the package among the comma-separated Depends of a package file, with or without a version.
depends_on() {
    [[ ", $1," == *", $2 "* || ", $1," == *", $2,"* ]]
}
table_depends=$(dpkg-deb -f "$work/tarvenna-table_${version}_$architecture.deb" Depends)
depends_on "$table_depends" libc6 || fail "tarvenna-table does not depend on libc6: $table_depends"
[[ $table_depends != *libqt* && $table_depends != *fonts-* ]] ||
    fail "tarvenna-table depends on the window's libraries: $table_depends"
window_depends=$(dpkg-deb -f "$work/tarvenna_${version}_$architecture.deb" Depends)
# muParser is built into both programs, without OpenMP.
for depends in "$table_depends" "$window_depends"; do
    [[ $depends != *muparser* && $depends != *gomp* ]] || fail "a package depends on muParser or OpenMP: $depends"
done
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-dejavu-core \
               fonts-dejavu-extra fonts-urw-base35; do
    depends_on "$window_depends" $library || fail "tarvenna does not depend on $library: $window_depends"
done

# Each packaged program as installed, the window's without any display.
[ "$("$work/tarvenna-table/usr/bin/tarvenna-table" --version)" = "tarvenna-table $version" ] ||
    fail "the packaged tarvenna-table --version does not print tarvenna-table $version"
[ "$("$work/tarvenna-table/usr/bin/tarvenna-table" --a expr:0,0,4,0,255:k*10 --c a --size byte 2>&1)" = \
  "DC.B 0, 10, 20, 30" ] || fail "the packaged tarvenna-table does not work out a formula"
# The packaged CMake package names the packaged program, wherever the package is unpacked.
mkdir "$work/probe"
cat >"$work/probe/CMakeLists.txt" <<'PROBE'
cmake_minimum_required(VERSION 3.25)
project(probe NONE)
find_package(Tarvenna 2 REQUIRED)
get_target_property(location Tarvenna::tarvenna-table IMPORTED_LOCATION)
message(STATUS "tarvenna-table is ${location}")
PROBE
cmake -S "$work/probe" -B "$work/probe/build" -DCMAKE_PREFIX_PATH="$work/tarvenna-table/usr" \
    >"$work/probe.log" 2>&1 || { cat "$work/probe.log"; fail "find_package(Tarvenna 2) fails on the package"; }
grep -qxF -- "-- tarvenna-table is $work/tarvenna-table/usr/bin/tarvenna-table" "$work/probe.log" ||
    { cat "$work/probe.log"; fail "the packaged CMake package does not name the packaged program"; }
needed=$(readelf -d "$work/tarvenna-table/usr/bin/tarvenna-table" | grep NEEDED | grep -o '\[.*\]')
if [ "$lean_startup" = 1 ]; then
    while read -r library; do
        [[ $library == "[libc.so.6]" || $library == "[libm.so.6]" || $library == "[ld-linux"* ]] ||
            fail "tarvenna-table, built lean, loads $library"
    done <<<"$needed"
fi
[ "$(env -i PATH=/usr/bin:/bin "$work/tarvenna/usr/bin/tarvenna" --version)" = "tarvenna $version" ] ||
    fail "the packaged tarvenna --version does not print tarvenna $version without a display"

# lintian as Debian's archive runs it; any error or warning fails, and so does lintian failing
# to run; infos are shown.
lintian_status=0
lintian --fail-on error,warning --display-info "$work"/*.deb >"$work/lintian.log" 2>&1 || lintian_status=$?
cat "$work/lintian.log"
[ "$lintian_status" -eq 0 ] && ! grep -qE '^[EW]: ' "$work/lintian.log" ||
    fail "lintian ended with status $lintian_status or reports errors or warnings"

[ "$failures" -eq 0 ] && echo "ok: tarvenna-table Depends: $table_depends; tarvenna Depends: $window_depends"
[ "$failures" -eq 0 ]
