#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a desktop takes from it: the
# four programs with their manual pages (tolvek-cli's telling each command and option)
# and no library search path of their own, the starter data, and for each window program
# its desktop entry, icon and AppStream metainfo, linted; the MIME types of the map
# files; and runs each window program's scenario from the installed files. Then, where it
# runs as root, builds the Debian packages, lints them, installs them with apt-get and
# removes them again.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-packages.sh appstream desktop-file-utils shared-mime-info dpkg-dev lintian

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "install check: $*" >&2
    exit 1
}

DESTDIR="$scratch/root" cmake --install build --prefix /usr >"$scratch/install.log" || {
    cat "$scratch/install.log"
    fail "cmake --install failed"
}
usr="$scratch/root/usr"
# What the install holds, before update-mime-database below adds its caches.
(cd "$scratch/root" && find . ! -type d | cut -c2- | sort) >"$scratch/installed"
for program in tolvek tolvek-lite brannicoskaro tolvek-cli; do
    [ -x "$usr/bin/$program" ] || fail "$program is not installed in $usr/bin"
    # The programs find their libraries where the system keeps them, nowhere else.
    ! readelf --dynamic "$usr/bin/$program" | grep -E '\((RPATH|RUNPATH)\)' ||
        fail "$program carries a library search path of its own"
    page="$usr/share/man/man1/$program.1.gz"
    [ -f "$page" ] || fail "$program has no manual page in $usr/share/man/man1"
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/$program" --version)
    zcat "$page" | grep -qF "\"$version\"" || fail "the manual page $page is not of $version"
done
# The manual page of tolvek-cli has a section for each command its --help lists, and
# tells every option that any --help names.
cli="$usr/bin/tolvek-cli"
page=$(zcat "$usr/share/man/man1/tolvek-cli.1.gz" | sed 's/\\-/-/g')
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p' | sort -u)
for command in $commands; do
    grep -qE "^\.SS \"?$command( |\"|$)" <<<"$page" || fail "the manual page of tolvek-cli has no section for $command"
done
for option in $({ "$cli" --help; for command in $commands; do "$cli" "$command" --help; done; } |
    grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$page" || fail "the manual page of tolvek-cli does not tell $option"
done
diff -r build/starter-data "$usr/share/tolvek/starter-data" >/dev/null ||
    fail "$usr/share/tolvek/starter-data is not the build's starter data"

for id in org.tolvek.Tolvek org.tolvek.TolvekLite org.tolvek.Brannicoskaro; do
    desktop="$usr/share/applications/$id.desktop"
    [ -f "$desktop" ] || fail "$desktop is not installed"
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
    appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >"$scratch/appstream.log" || {
        cat "$scratch/appstream.log"
        fail "appstreamcli rejects $usr/share/metainfo/$id.metainfo.xml"
    }
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    for size in 32 64 128 256; do
        [ -f "$usr/share/icons/hicolor/${size}x$size/apps/$icon.png" ] ||
            fail "$desktop names the icon $icon, which has no ${size}x$size picture in the hicolor theme"
    done
done
# update-mime-database refuses a malformed MIME package.
XDG_DATA_DIRS="$usr/share" update-mime-database "$usr/share/mime" || fail "update-mime-database rejects $usr/share/mime/packages/tolvek.xml"
for type in application/x-tolvek-terrain application/x-brannicoskaro-map; do
    grep -q "^$type\$" "$usr/share/mime/types" || fail "the MIME type $type is not declared"
done
echo "install check: the DESTDIR install holds the programs, their data and desktop files, all linted"

# Each window program run from the installed files, on a game folder made by the installed
# tolvek-cli init: started with --game, then with a file on its command line.
for scenario in installed-tolvek installed-tolvek-lite installed-brannicoskaro; do
    python3 e2e/run.py "$scenario" --installed "$usr/bin" --artifacts build/e2e-artifacts >"$scratch/e2e.log" 2>&1 || {
        cat "$scratch/e2e.log"
        fail "the $scenario scenario failed on the installed files"
    }
    tail -1 "$scratch/e2e.log"
done

if [ "$(id -u)" -ne 0 ]; then
    echo "install check: SKIPPED the Debian package: installing it needs root"
    exit 0
fi
# One package check at a time on this machine: another build may be trying its own.
exec 9>/tmp/tolvek-suite-package-check.lock
flock 9
packages=(tolvek-cli tolvek-suite)
for name in "${packages[@]}"; do
    if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed"; then
        echo "install check: SKIPPED the Debian packages: $name is installed here already and is left alone"
        exit 0
    fi
done
(cd build && cpack -G DEB -B "$scratch/package") >"$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log"
    fail "cpack -G DEB failed"
}
declare -A deb
for name in "${packages[@]}"; do
    deb[$name]=$(echo "$scratch/package/${name}_"*.deb)
    [ -f "${deb[$name]}" ] || fail "cpack made no package $name in $scratch/package"
    # As a distribution takes it: any error or warning of lintian fails; its pedantic
    # remarks are shown.
    lintian --pedantic --fail-on error,warning "${deb[$name]}" || fail "lintian rejects ${deb[$name]}"
    dpkg-deb --contents "${deb[$name]}" | awk '{print substr($6, 2)}' | grep -v '/$' >"$scratch/$name.files"
done
# tolvek-cli needs no Qt; the window programs need Qt, and for the starter data the
# tolvek-cli of their own version.
cli_depends=$(dpkg-deb --field "${deb[tolvek-cli]}" Depends)
! grep -q libqt6 <<<"$cli_depends" || fail "tolvek-cli depends on Qt: $cli_depends"
suite_depends=$(dpkg-deb --field "${deb[tolvek-suite]}" Depends)
grep -q libqt6widgets6 <<<"$suite_depends" || fail "tolvek-suite does not depend on the Qt 6 runtime"
grep -qF "tolvek-cli (= $(dpkg-deb --field "${deb[tolvek-cli]}" Version))" <<<"$suite_depends" ||
    fail "tolvek-suite does not depend on the tolvek-cli of its own version: $suite_depends"
# Between them the packages hold what the install does, each file once.
sort "$scratch"/*.files | diff - "$scratch/installed" >"$scratch/split.diff" || {
    cat "$scratch/split.diff"
    fail "the packages do not hold each installed file once (<: packaged, >: installed)"
}

apt=(apt-get -y -qq -o DPkg::Lock::Timeout=120)
for name in "${packages[@]}"; do
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "${deb[$name]}" >"$scratch/apt.log" 2>&1 || {
        cat "$scratch/apt.log"
        fail "apt-get install ${deb[$name]} failed"
    }
    while read -r file; do
        [ -e "$file" ] || fail "$file of $name is not installed"
    done <"$scratch/$name.files"
    if [ "$name" = tolvek-cli ]; then
        /usr/bin/tolvek-cli check /usr/share/tolvek/starter-data/data/maison1.map >/dev/null ||
            fail "the installed tolvek-cli cannot check the installed sample terrain"
    fi
done
DEBIAN_FRONTEND=noninteractive "${apt[@]}" purge "${packages[@]}" >"$scratch/apt.log" 2>&1 || {
    cat "$scratch/apt.log"
    fail "apt-get purge ${packages[*]} failed"
}
while read -r file; do
    [ ! -e "$file" ] || fail "$file is left after removing the packages"
done < <(cat "$scratch"/*.files)
[ ! -e /usr/share/tolvek ] || fail "/usr/share/tolvek is left after removing the packages"
echo "install check: $(cd "$scratch/package" && echo *.deb) install with apt-get and remove cleanly"
