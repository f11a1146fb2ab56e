#!/usr/bin/env bash
# Installs the built tree into a temporary DESTDIR, once under the configured prefix and once under
# another, and checks every file: nothing more, nothing missing, nothing outside the prefix; the
# desktop entry and the AppStream metainfo pass their validators; each icon is the size it claims;
# the manual pages are compressed and read without a warning; tarvenna-table works a formula out
# under another prefix.
#   InstallTest.sh BUILD_DIR SOURCE_DIR CONFIGURED_PREFIX DESKTOP_ID VERSION [COMPLETION_FILE]
set -eu
build=$1 source=$2 configured_prefix=$3 id=$4 version=$5 completion=${6:-}
sizes=(16 32 48 64 128 256)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

expected=(bin/tarvenna bin/tarvenna-table share/applications/$id.desktop share/metainfo/$id.metainfo.xml
          share/man/man1/tarvenna.1.gz share/man/man1/tarvenna-table.1.gz
          share/cmake/Tarvenna/TarvennaConfig.cmake
          share/cmake/Tarvenna/TarvennaConfigVersion.cmake)
for package in tarvenna tarvenna-table; do
    expected+=(share/doc/$package/copyright share/doc/$package/changelog.gz)
done
[ -n "$completion" ] && expected+=(share/bash-completion/completions/tarvenna-table)
for size in "${sizes[@]}"; do
    expected+=(share/icons/hicolor/${size}x${size}/apps/$id.png)
done

# Installs with DESTDIR and the given prefix (none: the configured one) and compares the files.
install_and_list() {
    local stage=$1 prefix=$2
    shift 2
    DESTDIR=$stage cmake --install "$build" "$@" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; fail "cmake --install $*"; return; }
    diff <(printf '%s\n' "${expected[@]/#/$prefix/}" | sort) \
         <(cd "$stage" && find . -type f -o -type l | sed 's|^\.||' | sort) >"$work/diff" ||
        { fail "installed files under $stage differ from those expected (< expected, > installed):"; cat "$work/diff"; }
}

install_and_list "$work/configured" "$configured_prefix"
root=$work/other/opt/tarvenna-test
install_and_list "$work/other" /opt/tarvenna-test --prefix /opt/tarvenna-test

for program in bin/tarvenna bin/tarvenna-table; do
    [ ! -e "$root/$program" ] || [ -x "$root/$program" ] || fail "$program is not executable"
done
"$root/bin/tarvenna-table" --version | grep -qF "$version" || fail "tarvenna-table --version does not print $version"
[ "$("$root/bin/tarvenna-table" --a expr:0,0,4,0,255:k*10 --c a --size byte 2>&1)" = "DC.B 0, 10, 20, 30" ] ||
    fail "the installed tarvenna-table does not work out a formula"

entry=$root/share/applications/$id.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
grep -qx "Exec=tarvenna" "$entry" || fail "the desktop entry does not start tarvenna"
grep -qx "Icon=$id" "$entry" || fail "the desktop entry's icon is not $id"

metainfo=$root/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate $metainfo"
# Across the tree: the metainfo's launchable names the installed desktop entry.
appstreamcli validate-tree --no-net --strict "$root" >"$work/tree.log" 2>&1 ||
    { cat "$work/tree.log"; fail "appstreamcli validate-tree $root"; }
for line in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
            "<release version=\"$version\"" "<binary>tarvenna</binary>" \
            "<project_license>MIT</project_license>"; do
    grep -qF "$line" "$metainfo" || fail "the metainfo lacks $line"
done
# The metainfo is the window's package's, and that package holds no tarvenna-table.
! grep -qF "<binary>tarvenna-table</binary>" "$metainfo" || fail "the metainfo provides tarvenna-table"

for page in tarvenna tarvenna-table; do
    manual=$root/share/man/man1/$page.1.gz
    gzip -t "$manual" || fail "$manual is not gzip data"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page warns: $warnings"
done

for size in "${sizes[@]}"; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
    description=$(file -b "$icon")
    [[ $description == "PNG image data, $size x $size,"* ]] || fail "$icon is $description"
done

[ "$failures" -eq 0 ] && echo "ok: ${#expected[@]} files under each prefix"
[ "$failures" -eq 0 ]
