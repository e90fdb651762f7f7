#!/usr/bin/env bash
# The README's way into the career, run line by line exactly as written, with a fresh home:
# scripts/play.sh stands for the built game, and the run that would open the window runs
# headless under PLAYER, a script that plays the level as a player would.
# Usage: readme_career.sh GAME README PLAYER
set -euo pipefail
game=$1 readme=$2 player=$3
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state XDG_CONFIG_HOME=$home/config

# The shell block that follows the marker comment.
block=$(awk '/readme_career.sh runs the next block/ {found = 1; next}
             found && /^```sh$/ {inside = 1; next}
             inside && /^```$/ {exit}
             inside' "$readme")
if [ -z "$block" ]; then
  echo "readme_career.sh: no marked shell block in $readme" >&2
  exit 1
fi

q_game=$(printf '%q' "$game")
q_player=$(printf '%q' "$player")
while IFS= read -r line; do
  case $line in
    *"--scene CareerMode"*) line=${line//scripts\/play.sh/$q_game --headless --script $q_player} ;;
    *) line=${line//scripts\/play.sh/$q_game} ;;
  esac
  echo "+ $line"
  eval "$line"
done <<<"$block"
