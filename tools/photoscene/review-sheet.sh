#!/usr/bin/env bash
# A review sheet of one level as the player sees it: the game's own board at phone size
# (540 x 960, headless), once as it opens and once with every difference found (its
# circles drawn), side by side in one JPEG.
#   tools/photoscene/review-sheet.sh GAME LEVEL OUT.jpg [DATA_DIR]
# GAME: the built game (build/<dir>/app/secondlook); LEVEL: a built-in level, or one
# whose files lie in DATA_DIR (jsons/N.json, jpgs/N.jpg, pngs/N.png). Needs ImageMagick.
set -euo pipefail
game=$1 level=$2 out=$3 data=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
[ -n "$data" ] && cp -r "$data"/. "$work/data/"
json="$work/data/jsons/$level.json"
[ -f "$json" ] || json="$(dirname "$0")/../../assets/Levels/json/$(printf %02d "$level").json"
# The board shows the photograph 540 px wide: the top picture's origin is (0, 7), the
# lower one's (0, 388), at half the photograph's scale; x and y of the file are in units
# of 765 across.
taps=$(python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))["data"]
f = 240
for e in d:
    x = e["x"] * 1080 / 765 * 0.5
    y = 388 + e["y"] * 1080 / 765 * 0.5
    print("%d tap %d %d" % (f, x, y)); f += 30
print("%d screenshot" % (f - 4))
' "$json")
echo "$taps" > "$work/taps.txt"
last=$(tail -1 "$work/taps.txt" | cut -d' ' -f1)
export SDL_AUDIODRIVER=dummy
"$game" --headless --size 540x960 --fixed-step --data-dir "$work/data" --level "$level" \
  --frames 320 --screenshot "$work/plain.png" >/dev/null 2>&1
mkdir -p "$work/data2"
[ -n "$data" ] && cp -r "$data"/. "$work/data2/"
"$game" --headless --size 540x960 --fixed-step --data-dir "$work/data2" --level "$level" \
  --frames $((last + 2)) --input "$work/taps.txt" --screenshot "$work/found.png" >/dev/null 2>&1 ||
  true
found=$(ls "$work"/found-*.png | head -1)
convert "$work/plain.png" "$found" +append -quality 78 "$out"
