#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR and checks what landed with the desktop's own
# validators. Usage: check_install.sh BUILD_DIR BINDIR ICON_SIZES_PROGRAM
set -euo pipefail
build=$1 bindir=$2 icon_sizes=$3

source=$(cd "$(dirname "$0")/../.." && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root "${CMAKE:-cmake}" --install "$build" --prefix /usr >/dev/null
cd "$root"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

desktop=(usr/share/applications/*.desktop)
id=$(basename "${desktop[0]}" .desktop)
echo "application id: $id"

# Exactly these files, and nothing else: no test program, no library, no header.
expected=$(
    printf '%s\n' "usr/$bindir/mosaro" "usr/share/applications/$id.desktop" \
        "usr/share/doc/mosaro/copyright" "usr/share/man/man6/mosaro.6.gz" \
        "usr/share/mosaro/patterns4.bin" \
        "usr/share/metainfo/$id.metainfo.xml"
    for size in 16 22 24 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${size}x$size/apps/$id.png"
    done | sort
)
actual=$(find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$actual" != "$(sort <<<"$expected")" ]; then
    fail "installed files differ from the expected list:"
    diff <(sort <<<"$expected") <(echo "$actual") || true
fi

# The id is the home page's domain reversed, and names the desktop file's icon too.
home=$(sed -n 's|^Source: ||p' usr/share/doc/mosaro/copyright)
domain=$(sed -E 's|^[a-z]+://([^/:]+).*|\1|; s|^www\.||' <<<"$home")
reversed=$(awk -F. '{ for (i = NF; i > 1; --i) printf "%s.", $i; print $1 }' <<<"$domain")
[[ $id == "$reversed".* ]] || fail "id $id does not start with $reversed, from $home"
grep -qx "Icon=$id" "usr/share/applications/$id.desktop" || fail "desktop file's Icon is not $id"

desktop-file-validate "usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
# In the tree, the metainfo's launchable must name the installed desktop file.
appstreamcli validate-tree --no-net . >/dev/null || fail "appstreamcli validate-tree"

"$icon_sizes" usr/share/icons/hicolor "$id" || fail "icons"

warnings=$(zcat usr/share/man/man6/mosaro.6.gz | groff -man -ww -z 2>&1)
[ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"

version=$("usr/$bindir/mosaro" --version | head -n 1) || true
[ "$version" = "mosaro 2.5" ] || fail "--version of the installed program says: $version"
# The listing's newest release is the program's own version.
release=$(grep -m 1 -o '<release version="[^"]*"' "usr/share/metainfo/$id.metainfo.xml") || true
[ "$release" = "<release version=\"${version#mosaro }\"" ] || fail "the metainfo's newest release is: $release"

# Each screenshot the listing names is one of docs/, at the size the listing gives.
while read -r width height name; do
    png=$source/docs/$name
    [ -f "$png" ] || { fail "the listing's screenshot $name is not in docs/"; continue; }
    actual=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$actual" = "$width $height" ] || fail "$name is $actual, the listing says $width $height"
done < <(sed -nE 's|.*<image type="source" width="([0-9]+)" height="([0-9]+)">.*/([^/<]+)</image>.*|\1 \2 \3|p' \
    "usr/share/metainfo/$id.metainfo.xml")

[ "$failures" -eq 0 ] && echo "installed files check out"
exit "$failures"
