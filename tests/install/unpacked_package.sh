#!/usr/bin/env bash
# The Debian package that scripts/package built, unpacked into a scratch root
# (dpkg -x): its programs run from there on the files it carries.
#
#   unpacked_package.sh BUILD_DIR       exits 77 (skipped) when no package was built
set -euo pipefail
build=$1
shopt -s nullglob
packages=("$build"/tovel-cps_*.deb)
((${#packages[@]})) || { echo "skipped: no package in $build (scripts/package builds it)"; exit 77; }
package=$(ls -t "${packages[@]}" | head -n 1)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
dpkg -x "$package" "$work/root"
bin=$work/root/usr/bin
export QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
unset TOVEL_INSTALL_ROOT

version=$("$bin/tovel-cli" --version) || fail "tovel-cli --version failed"
[[ $version == "tovel-cli "* ]] || fail "tovel-cli --version printed '$version'"
"$bin/tovel-cli" new --out "$work/new.dat" || fail "tovel-cli new failed"
"$bin/tovel-cli" dump "$work/new.dat" > "$work/dump.json" || fail "tovel-cli dump failed"
# The template of the package, not the built-in defaults: the country plans fill the channels.
grep -q '"channelCount": 121,' "$work/dump.json" || fail "the new document lacks the template's channels"
"$bin/tovel-cps" --screenshots "$work/shots" > "$work/shots.log" 2>&1 || { cat "$work/shots.log"; fail "tovel-cps --screenshots failed"; }
ls "$work/shots"/*.png > /dev/null || fail "no screenshots"
echo "$package: $version; new, dump and screenshots run from the unpacked root"
