#!/usr/bin/env bash
# Every option --help prints must be documented in the man page, so the page cannot fall behind
# the command line as options are added.
# Usage: man_page_lists_options.sh BINARY MAN_PAGE
set -euo pipefail
binary=$1 page=$2
man_text=$(sed 's/\\-/-/g' "$page")
missing=0
for opt in $("$binary" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "$opt" <<<"$man_text" || { echo "the man page misses $opt" >&2; missing=1; }
done
exit $missing
