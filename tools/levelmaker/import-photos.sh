#!/usr/bin/env bash
# Reduces the free-licensed photographs that some Debian packages ship to the size the
# levels need and writes them into assets/photos/. Run once by hand when the photo set
# changes; the build never runs it (the reduced photos are committed). Needs ImageMagick
# and network access to the Debian archive (apt-get download).
#   tools/levelmaker/import-photos.sh [scratch-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
out="$here/assets/photos"
scratch="${1:-$(mktemp -d)}"
mkdir -p "$scratch" "$out"
cd "$scratch"
packages=(plasma-workspace-wallpapers lomiri-wallpapers-16.04 python3-skimage)
for p in "${packages[@]}"; do
  ls "$p"_*.deb >/dev/null 2>&1 || apt-get download "$p"
  [ -d "x/$p" ] || { mkdir -p "x/$p"; dpkg-deb -x "$p"_*.deb "x/$p"; }
done

plasma=x/plasma-workspace-wallpapers/usr/share/wallpapers
lomiri=x/lomiri-wallpapers-16.04/usr/share/backgrounds
skimage=x/python3-skimage/usr/lib/python3/dist-packages/skimage/data

# slug  source-file. Only photographs of many separate things: close-ups, grass, moss,
# foliage, sky and landscapes give no fair differences (see assets/photos/CREDITS).
photos=(
  "evening-glow   $plasma/EveningGlow/contents/images/2560x1600.jpg"
  "fig            $lomiri/Picture_0B_by_freespace.jpg"
  "wine           $lomiri/Wine_by_Jakkub_Mede.jpg"
  "friends        $lomiri/friends_by_Aitzol_Berasategi.jpg"
  "greentock      $lomiri/greentock_by_Peter_Nerlich.jpg"
  "life           $lomiri/life_by_Aitzol_Berasategi.jpg"
  "astronaut      $skimage/astronaut.png"
)
for entry in "${photos[@]}"; do
  read -r slug src <<<"$entry"
  # Landscape photos keep at most 1600 px on the long side; portrait ones at most 1200 px
  # across, so that two landscape crops fit one above the other. Small ones stay as they are.
  geometry="1600x1600>"
  w=$(identify -format '%w' "$src"); h=$(identify -format '%h' "$src")
  [ "$h" -gt "$w" ] && geometry="1200x>"
  convert "$src" -auto-orient -resize "$geometry" -strip -interlace none -quality 85 \
    -sampling-factor 2x2 "$out/$slug.jpg"
  echo "$slug $(identify -format '%wx%h' "$out/$slug.jpg") $(stat -c %s "$out/$slug.jpg")"
done
