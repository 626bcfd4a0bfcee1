#!/usr/bin/env bash
# The menu entry and the AppStream description as the desktop's own tools
# read them.
#
#   desktop_files.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
desktop-file-validate "$1"
appstreamcli validate --no-net "$2"
