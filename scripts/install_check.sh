#!/usr/bin/env bash
# Installs a build into a temporary prefix, starts the installed game headless for a few frames
# from another directory with a fresh home, and validates the menu entry and the AppStream file.
# Usage: scripts/install_check.sh [BUILD_DIR]   (default build/ci)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
id=org.treadwing.Treadwing
desktop-file-validate "$tmp/prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$tmp/prefix/share/metainfo/$id.metainfo.xml"

# The installed man page documents every option the installed game's --help lists.
tests/app/man_page_lists_options.sh "$tmp/prefix/bin/treadwing" "$tmp/prefix/share/man/man6/treadwing.6" ||
  { echo "install check: the installed man page falls behind --help" >&2; exit 1; }

# The menu entry's command, run from elsewhere: the content must come from the install.
mkdir -p "$tmp/elsewhere"
exec_line=$(sed -n 's/^Exec=//p' "$tmp/prefix/share/applications/$id.desktop")
out=$(cd "$tmp/elsewhere" && printf 'frames 5\nscene\nquit\n' |
      env HOME="$tmp/home" XDG_DATA_HOME= XDG_STATE_HOME= XDG_CONFIG_HOME= PATH="$tmp/prefix/bin:$PATH" \
          $exec_line --headless --console --scene Main 2>&1)
echo "$out"
grep -q '"value":"Main"' <<<"$out"
test -f "$tmp/home/.local/share/treadwing/prefs.sqlite3"
grep -q "content $tmp/prefix/share/treadwing" "$tmp/home/.local/state/treadwing/treadwing.log"
echo "install check: the installed game ran from $tmp/elsewhere; menu entry and AppStream file valid"
