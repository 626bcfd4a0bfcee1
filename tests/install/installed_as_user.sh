#!/usr/bin/env bash
# An installation into a temporary prefix, read-only, used by two ordinary
# users (nobody, then a second account): each first run reaches a simulated
# radio through the port mapping the administrator put into the installed
# mysetup.ini; the first-run flag and the language of each user's locale end up
# in that user's own ~/.config/tovel-cps/mysetup.ini, seeded from the installed
# one; neither user's settings touch the other's, and the installed tree stays
# as it was.
#
#   installed_as_user.sh BUILD_DIR
#
# Needs root (to become nobody), Xvfb and xdotool (to press OK in the Initial
# Setup dialog); exits 77 (skipped) without them.
set -euo pipefail
build=$1
skip() { echo "skipped: $*"; exit 77; }
[[ $(id -u) -eq 0 ]] || skip "needs root to run the program as user nobody"
id nobody > /dev/null 2>&1 || skip "no user nobody"
for tool in setpriv Xvfb xdotool; do command -v "$tool" > /dev/null || skip "$tool is not installed"; done

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  chmod -R u+w "$work" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
  exit 1
}
# Started in the background only: the exec keeps $! the program's own process id.
as_user() { local user=$1 group=$2; shift 2; exec setpriv --reuid="$user" --regid="$group" --clear-groups -- "$@"; }
as_nobody() { as_user nobody nogroup "$@"; }
wait_for() {  # seconds, then a command that succeeds when done
  local seconds=$1; shift
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || fail "cmake --install failed"
data=$prefix/share/tovel-cps
[[ -x $prefix/bin/tovel-cps && -f $data/Version.ini && -f $data/language/mysetup.ini ]] ||
  fail "the installed layout lacks bin/tovel-cps or share/tovel-cps"

home=$work/home
mkdir -p "$home" "$work/sim"
chown nobody "$home" "$work/sim"

# The radio, owned by the user, like a cable the user may open.
as_nobody env HOME="$home" "$prefix/bin/tovel-radio-sim" --path-only --state "$work/sim/radio.state" \
  > "$work/sim/path" 2> "$work/radio-sim.log" &
pids+=($!)
wait_for 10 test -s "$work/sim/path" || fail "the simulated radio did not start"
device=$(head -n 1 "$work/sim/path")

# The administrator names the cable's port for everyone, then the tree is locked.
printf '[ports]\nCOM1=%s\n' "$device" >> "$data/language/mysetup.ini"
chmod -R a-w "$prefix"
snapshot() { (cd "$prefix" && find . -printf '%p %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before=$(snapshot)

# A display of its own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -nolisten tcp -ac 3> "$work/display" > "$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
display=$(head -n 1 "$work/display")
export DISPLAY=:$display

# A user's first run: the program seeds the user's settings from the installed
# ones, the Initial Setup dialog's OK ends the first run and stores the
# language of the user's locale; then the program is closed.
#   first_run USER GROUP HOME LANG LANGUAGE_NUMBER
first_run() {
  local user=$1 group=$2 home=$3 lang=$4 language=$5 program
  local settings=$home/.config/tovel-cps/mysetup.ini
  as_user "$user" "$group" env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY=":$display" LANG="$lang" QT_QPA_PLATFORM=xcb \
    "$prefix/bin/tovel-cps" > "$work/tovel-cps-$user.log" 2>&1 &
  program=$!
  pids+=("$program")
  wait_for 20 grep -q "^COM1=$device" "$settings" 2> /dev/null || fail "no settings seeded into $settings"
  grep -q '^IsFirstRun=1' "$settings" || fail "the seeded settings are not the installed first run"

  # OK in the Initial Setup dialog, the first run's only window.
  wait_for 20 xdotool search --onlyvisible --pid "$program" > "$work/windows" || fail "no Initial Setup window"
  local window
  window=$(head -n 1 "$work/windows")
  xdotool windowfocus --sync "$window"
  xdotool key alt+o  # OK's shortcut: Return would go to the instructions box, which has the focus
  wait_for 30 grep -q '^IsFirstRun=0' "$settings" || fail "the first run did not end in $settings"
  grep -q "^CurrentLanguage=$language\$" "$settings" || fail "the language of $lang was not stored in $settings"
  kill -0 "$program" 2> /dev/null || fail "tovel-cps ended after the first run"
  kill "$program"
  wait "$program" 2> /dev/null || true
}

first_run nobody nogroup "$home" zh_CN.UTF-8 2
first=$home/.config/tovel-cps/mysetup.ini
first_settings=$(cat "$first")

# A second account, by number: no name is needed to own a home and a settings file.
second_user=$(for n in $(seq 64000 64100); do getent passwd "$n" > /dev/null || { echo "$n"; break; }; done)
[[ -n $second_user ]] || fail "no free user number for the second user"
second_home=$work/home2
mkdir -p "$second_home"
chown "$second_user:$second_user" "$second_home"
chmod a+rw "$device"  # the cable may be opened by both users
first_run "$second_user" "$second_user" "$second_home" en_US.UTF-8 1
second=$second_home/.config/tovel-cps/mysetup.ini

[[ $(cat "$first") == "$first_settings" ]] || fail "the second user's first run changed the first user's settings"
[[ $(stat -c %u "$second") == "$second_user" ]] || fail "the second user's settings are not that user's own"
[[ $(snapshot) == "$before" ]] || fail "the installed tree changed"
echo "each user's first run and language stored in that user's settings ($first, $second); installed tree unchanged"
