#!/bin/sh
# The README's pictures of the checkpoint symbols: six rings of the free drive put in a row in
# front of the tank, the career target panel of level 11 and its HUD with rings ahead, each
# also run through a deuteranopia simulation (Machado, Oliveira and Fernandes 2009, severity
# 1.0, applied in linear RGB) to show that the symbols still tell the colours apart.
#   scripts/symbol_pictures.sh [BINARY]     (needs xvfb-run and ImageMagick's convert)
set -eu
BIN=${1:-build/ci/treadwing}
OUT=docs/symbols
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"

cat > "$TMP/world.tw" <<SCRIPT
prefs set CareerMode 0
load Main
frames 20
teleport /CheckPoints/OnRoads/Checkpoint01 -4.8 2.4 13 0 0 0
teleport /CheckPoints/OnRoads/Checkpoint02 0 2.4 13 0 0 0
teleport /CheckPoints/OnRoads/Checkpoint03 4.8 2.4 13 0 0 0
teleport /CheckPoints/OnRoads/Checkpoint04 -5.2 7.4 19 0 0 0
teleport /CheckPoints/OnRoads/Checkpoint05 0 7.4 19 0 0 0
teleport /CheckPoints/OnRoads/Checkpoint06 5.2 7.4 19 0 0 0
frames 10
screenshot $TMP/world.png
quit
SCRIPT

cat > "$TMP/career.tw" <<SCRIPT
prefs set CareerMode 1
prefs set 1234567 100
prefs set unlockLevel 30
prefs set ParkingPlace 11
load CareerMode
frames 10
screenshot $TMP/target.png
click handler:CareerMode.TargetOKClick
teleport /CheckPoints/Level11/Checkpoint01 -6 3.4 15 0 0 0
teleport /CheckPoints/Level11/Checkpoint02 0 3.4 15 0 0 0
teleport /CheckPoints/Level11/Checkpoint03 6 3.4 15 0 0 0
teleport /CheckPoints/Level11/Checkpoint04 -3.2 8.4 21 0 0 0
teleport /CheckPoints/Level11/Checkpoint08 3.2 8.4 21 0 0 0
frames 10
screenshot $TMP/hud.png
quit
SCRIPT

for run in world career; do
  xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --memory-prefs --scene "" --script "$TMP/$run.tw" >/dev/null
done

DEUTERANOPIA="0.367322 0.860646 -0.227968 0.280085 0.672501 0.047413 -0.011820 0.042940 0.968881"
for shot in world target hud; do
  convert "$TMP/$shot.png" -resize 800x450 -quality 82 "$OUT/$shot.jpg"
  convert "$TMP/$shot.png" -colorspace RGB -color-matrix "$DEUTERANOPIA" -colorspace sRGB \
    -resize 800x450 -quality 82 "$OUT/${shot}_deuteranopia.jpg"
done
ls -l "$OUT"
