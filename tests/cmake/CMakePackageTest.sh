#!/usr/bin/env bash
# Installs the command line's component into a temporary DESTDIR and builds a project of a
# user's against it (consumer/): its sine and gamma tables hold the values worked out here; a
# second build does no work; a change of one table's options remakes that table alone, and a
# newer program remakes both; the committed table's test passes and fails when a number in it
# changes; a cross build for arm-none-eabi makes the same tables; a project that asks for
# version 3 gets CMake's own message.
#   CMakePackageTest.sh BUILD_DIR TEST_DIR VERSION
set -eu
build=$1 tests=$2 version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

prefix=$work/stage/usr
DESTDIR=$work/stage cmake --install "$build" --prefix /usr --component table >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: cmake --install --component table"; exit 1; }
program=$prefix/bin/tarvenna-table

source=$work/source
cp -r "$tests/consumer" "$source"
gamma_args=(--a 'expr:0,0,256,0,255:255*u^2.2' --c a --size byte --preset c --label gamma8 --header)
mkdir "$source/committed"
"$program" "${gamma_args[@]}" -o "$source/committed/gamma.h"

# k, round(top sin(2 pi k / 256)) and round(255 (k / 255)^2.2), halves to even as printf rounds.
expected_values() {
    awk -v top="$1" 'BEGIN {
        pi = atan2(0, -1)
        for (k = 0; k < 256; k++)
            printf "%d %.0f %.0f\n", k, top * sin(2 * pi * k / 256), 255 * (k / 255) ^ 2.2
    }'
}

# The tables that a build's output says it made, one a line.
tables_made() {
    sed -n 's/.*Making table \(.*\)$/\1/p' "$1" | sort | tr '\n' ' '
}

host=$work/host
cmake -S "$source" -B "$host" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; echo "FAIL: the project does not configure"; exit 1; }
ninja -C "$host" >"$work/build.log" 2>&1 || { cat "$work/build.log"; echo "FAIL: the project does not build"; exit 1; }
[ "$(tables_made "$work/build.log")" = "generated/gamma.h sine.h " ] ||
    fail "the first build made the tables $(tables_made "$work/build.log")"
ninja -C "$host" -t commands | grep -qF "$program " || fail "the build does not run the installed $program"
diff <(expected_values 127) <("$host/print_tables") >"$work/diff" ||
    { fail "the tables' values differ (< expected, > built):"; cat "$work/diff"; }
ninja -C "$host" -n >"$work/again.log" 2>&1
grep -qF "no work to do" "$work/again.log" || { fail "a second build does work:"; cat "$work/again.log"; }

# The committed table matches; one number changed in it, and its test fails saying where.
ctest --test-dir "$host" >"$work/ctest.log" 2>&1 || { cat "$work/ctest.log"; fail "the committed table's test fails"; }
sed -i '9s/^    0, 0, 0,/    0, 0, 1,/' "$source/committed/gamma.h"
if ctest --test-dir "$host" --output-on-failure >"$work/ctest.log" 2>&1; then
    fail "the committed table's test passes with a number changed"
fi
grep -qF "committed/gamma.h differs at line 9:" "$work/ctest.log" ||
    { cat "$work/ctest.log"; fail "the failing test does not say where the table differs"; }

# One word of the sine's options changed: the sine alone is made again.
sed -i 's/sine:0,360,256,-127,127/sine:0,360,256,-100,100/' "$source/CMakeLists.txt"
ninja -C "$host" >"$work/change.log" 2>&1 || { cat "$work/change.log"; fail "the build after a change fails"; }
[ "$(tables_made "$work/change.log")" = "sine.h " ] ||
    { cat "$work/change.log"; fail "a change of the sine's options made $(tables_made "$work/change.log")"; }
diff <(expected_values 100) <("$host/print_tables") >"$work/diff" ||
    { fail "the tables' values after the change differ (< expected, > built):"; cat "$work/diff"; }

# A newer program makes every table again.
touch "$program"
ninja -C "$host" >"$work/newer.log" 2>&1 || { cat "$work/newer.log"; fail "the build after a newer program fails"; }
[ "$(tables_made "$work/newer.log")" = "generated/gamma.h sine.h " ] ||
    fail "a newer program made the tables $(tables_made "$work/newer.log")"

if [ -x /usr/bin/arm-none-eabi-gcc ]; then
    cross=$work/cross
    cmake -S "$source" -B "$cross" -G Ninja --toolchain "$source/arm-none-eabi.cmake" \
          -DCMAKE_PREFIX_PATH="$prefix" >"$work/cross.log" 2>&1 &&
        ninja -C "$cross" >>"$work/cross.log" 2>&1 || { cat "$work/cross.log"; fail "the cross build fails"; }
    for table in sine.h generated/gamma.h; do
        cmp -s "$host/$table" "$cross/$table" || fail "the cross build's $table is not the host build's"
    done
    (cd "$work" && arm-none-eabi-ar x "$cross/libtables.a" tables.c.obj) &&
        arm-none-eabi-readelf -h "$work/tables.c.obj" | grep -q "Machine: *ARM" ||
        fail "the cross build's library holds no ARM object"
else
    echo "skipped the cross build: no /usr/bin/arm-none-eabi-gcc (Debian's gcc-arm-none-eabi)"
fi

if cmake -S "$tests/newer" -B "$work/newer" -DCMAKE_PREFIX_PATH="$prefix" >"$work/version.log" 2>&1; then
    fail "find_package(Tarvenna 3) finds version $version"
fi
# CMake wraps its message; the words are looked for with every run of blanks made one space.
said=$(tr -s ' \n' '  ' <"$work/version.log")
for words in 'Could not find a configuration file for package "Tarvenna" that is compatible with requested version "3"' \
             "TarvennaConfig.cmake, version: $version"; do
    [[ $said == *"$words"* ]] || { cat "$work/version.log"; fail "find_package(Tarvenna 3) does not say: $words"; }
done

[ "$failures" -eq 0 ] && echo "ok: the package's tables, rebuilds, check, cross build and version"
[ "$failures" -eq 0 ]
