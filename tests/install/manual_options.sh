#!/usr/bin/env bash
# Each manual page names the options its program's --help prints, no more and
# no fewer (tovel-cli: the top-level help and every verb's).
#
#   manual_options.sh PROGRAM_DIR MANUAL_DIR
set -euo pipefail
bin=$1
man=$2
long_options() { grep -o -- '--[a-z][a-z-]*[a-z]' | sort -u; }
from_manual() { sed 's/\\-/-/g' "$man/$1.1" | long_options; }
# The option lines of a help text ("  -h, --help  ..."; descriptions that
# mention options of other programs do not count), and the top-level usage of tovel-cli.
option_lines() { grep -E -e '^  -' -e '^ +tovel-cli --help'; }

status=0
compare() {  # program, help text
  local program=$1 help=$2
  if ! diff_out=$(diff <(from_manual "$program") <(option_lines <<< "$help" | long_options)); then
    echo "$program: the manual (<) and --help (>) name different options:" >&2
    echo "$diff_out" >&2
    status=1
  fi
}

export QT_QPA_PLATFORM=offscreen
compare tovel-cps "$("$bin/tovel-cps" --help)"
compare tovel-radio-sim "$("$bin/tovel-radio-sim" --help)"
cli_help=$("$bin/tovel-cli" --help)
# Verb names may hold hyphens (export-csv); a verb whose line runs on into its
# description is followed by one space at least.
for verb in $(sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' <<< "$cli_help"); do
  cli_help+=$'\n'$("$bin/tovel-cli" "$verb" --help)
done
compare tovel-cli "$cli_help"
exit $status
