#!/usr/bin/env bash
# Registers the program as the handler of veltrix-app: links for this user: writes
# the desktop entry into the user's applications folder with its Exec line naming the
# given binary, makes it the default for x-scheme-handler/veltrix-app and refreshes
# the desktop database. A link opened then starts `veltrix --uri=<link>`, which hands
# it to the running window when there is one.
#
#   scripts/install_url_handler.sh [path/to/veltrix]    (default: build/bin/veltrix)
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$here/build/bin/veltrix}"
if [[ ! -x "$binary" ]]; then
  echo "no program at $binary: build it first or name it" >&2
  exit 1
fi
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"

applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
entry="veltrix-desktop.desktop"
mkdir -p "$applications"
# The binary is quoted, so that a path with spaces stays one word of the Exec line.
escaped="${binary//\\/\\\\}"
escaped="${escaped//\"/\\\"}"
sed "s|^Exec=veltrix |Exec=\"${escaped//|/\\|}\" |" "$here/app/desktop/$entry" > "$applications/$entry.tmp"
mv "$applications/$entry.tmp" "$applications/$entry"

if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$applications/$entry"; fi
if command -v xdg-mime > /dev/null; then xdg-mime default "$entry" x-scheme-handler/veltrix-app; fi
if command -v update-desktop-database > /dev/null; then update-desktop-database "$applications" || true; fi
echo "veltrix-app: links now open with $binary ($applications/$entry)"
