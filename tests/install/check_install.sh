#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what an installation
# holds, as a computer lab would get it: the installed kiv-render, started from
# a folder without pictures, draws with the installed ones; the desktop entry,
# the MIME package, the metainfo and the manual pages pass their checkers. Then
# CPack builds the Debian package from the same build, which must hold the same
# files, and lintian checks it.
#
#   tests/install/check_install.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
id=org.kivzerarodar.Kiv

fail() {
    echo "check_install: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
    bin/kiv bin/kiv-render
    share/kiv-zerarodar/Oblo.bmp
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/mime/packages/kiv-zerarodar.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/man1/kiv.1.gz share/man/man1/kiv-render.1.gz
    share/doc/kiv-zerarodar/copyright share/doc/kiv-zerarodar/changelog.Debian.gz
)
for sign in Conj Disj Equiv Implic Plus Pirs Shefer; do
    expected+=("share/kiv-zerarodar/Signs/$sign.bmp")
done
# The help's pages, each presentation's with the picture of its example.
help=share/doc/kiv-zerarodar/html
for page in index table-file formulas shortcuts; do
    expected+=("$help/$page.html")
done
for form in DSNF PSNF KSNF APSNF ISNF-1 ISNF-2 Webb MDNF MinDNF MinCNF KMap PrimeChart ANF Properties Formula; do
    page=$(tr '[:upper:]' '[:lower:]' <<<"$form")
    expected+=("$help/$page.html" "$help/example-$form.png")
done
for size in 16 32 48 64 128 256; do
    icon=share/icons/hicolor/${size}x${size}/apps/$id.png
    expected+=("$icon")
    [[ -f $prefix/$icon ]] || fail "missing $icon"
    [[ $(identify -format '%wx%h' "$prefix/$icon") == "${size}x${size}" ]] || fail "$icon is not $size px"
done
(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$work/installed.txt"
printf '%s\n' "${expected[@]}" | sort >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/installed.txt" || fail "the installed files are not the ones listed above"

# From a folder without pictures, as from a desktop menu: no warning, and the
# picture is the one drawn with the repository's own pictures. The trace names
# a sign whether or not its picture loaded, so the pictures are compared too.
mkdir "$work/empty"
printf '3 Ones 1 2 4 7\n' >"$work/f.tab"
(cd "$work/empty" && "$prefix/bin/kiv-render" "$work/f.tab" DSNF --trace >"$work/trace" 2>"$work/err") ||
    fail "the installed kiv-render failed: $(cat "$work/err")"
[[ ! -s $work/err ]] || fail "the installed kiv-render wrote to standard error: $(cat "$work/err")"
grep -q '^sign Conj ' "$work/trace" || fail "the trace holds no sign operation"
(cd "$work/empty" && "$prefix/bin/kiv-render" "$work/f.tab" DSNF -o "$work/installed.bmp")
"$prefix/bin/kiv-render" --workdir "$root" "$work/f.tab" DSNF -o "$work/repository.bmp"
"$prefix/bin/kiv-render" --workdir "$work/empty" "$work/f.tab" DSNF -o "$work/none.bmp" 2>/dev/null
cmp -s "$work/installed.bmp" "$work/repository.bmp" || fail "the installed pictures draw differently"
! cmp -s "$work/installed.bmp" "$work/none.bmp" || fail "the picture shows no signs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $("$prefix/bin/kiv" --version) == "kiv $version" ]] || fail "kiv --version does not tell the version $version"

# Every picture a page shows, and every page it links to, is installed.
for page in "$prefix/$help"/*.html; do
    for target in $(grep -o '\(src\|href\)="[^"#:]*"' "$page" | sed 's/^[a-z]*="\(.*\)"$/\1/'); do
        [[ -f $prefix/$help/$target ]] || fail "$(basename "$page") names $target, which is not installed"
    done
    xmllint --noout --nonet --html "$page" 2>"$work/err" || fail "xmllint $(basename "$page"): $(cat "$work/err")"
    [[ ! -s $work/err ]] || fail "xmllint $(basename "$page"): $(cat "$work/err")"
done
[[ $(identify -format '%m' "$prefix/$help/example-DSNF.png") == PNG ]] || fail "the help's pictures are no PNG files"

desktop="$prefix/share/applications/$id.desktop"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate: $report"
grep -qx 'Exec=kiv %f' "$desktop" || fail "the desktop entry does not start kiv with the file"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon"

mime="$prefix/share/mime/packages/kiv-zerarodar.xml"
xmllint --noout --nonet --schema "$root/tests/install/shared-mime-info.xsd" "$mime" 2>"$work/err" ||
    fail "xmllint: $(cat "$work/err")"
# The cache the system's trigger would build: the glob must reach it.
XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" 2>"$work/err" || fail "update-mime-database: $(cat "$work/err")"
[[ ! -s $work/err ]] || fail "update-mime-database: $(cat "$work/err")"
grep -q ':application/x-kiv-table:\*\.tab$' "$prefix/share/mime/globs2" || fail "*.tab is not application/x-kiv-table"
grep -q ':application/x-pla:\*\.pla$' "$prefix/share/mime/globs2" || fail "*.pla is not application/x-pla"

appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/report" 2>&1 ||
    fail "appstreamcli: $(cat "$work/report")"

for page in kiv kiv-render; do
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
        "$prefix/share/man/man1/$page.1.gz" >/dev/null 2>"$work/err" || fail "man $page: $(cat "$work/err")"
    [[ ! -s $work/err ]] || fail "man $page: $(cat "$work/err")"
done

# The package, from the same build: cpack installs it again into its own
# staging folder, so this takes seconds.
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$work/cpack.log")
[[ -f $deb ]] || { cat "$work/cpack.log"; fail "cpack named no package"; }
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort >"$work/packaged.txt"
diff -u "$work/installed.txt" "$work/packaged.txt" || fail "the package does not hold the installed files"
[[ $(dpkg-deb --field "$deb" Package) == kiv-zerarodar ]] || fail "the package is not called kiv-zerarodar"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || fail "the package's dependencies were not computed"
# lintian fails on errors; what else it says is shown.
status=0
lintian "$deb" >"$work/lintian" 2>&1 || status=$?
grep -v '^running with root privileges is not recommended!$' "$work/lintian" || true
((status == 0)) || fail "lintian found errors in $deb"
echo "installed tree and $(basename "$deb") checked"
