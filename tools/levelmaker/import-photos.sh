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
packages=(mate-backgrounds plasma-workspace-wallpapers lomiri-wallpapers-16.04 python3-skimage)
for p in "${packages[@]}"; do
  ls "$p"_*.deb >/dev/null 2>&1 || apt-get download "$p"
  [ -d "x/$p" ] || { mkdir -p "x/$p"; dpkg-deb -x "$p"_*.deb "x/$p"; }
done

mate=x/mate-backgrounds/usr/share/backgrounds/mate/nature
plasma=x/plasma-workspace-wallpapers/usr/share/wallpapers
lomiri=x/lomiri-wallpapers-16.04/usr/share/backgrounds
skimage=x/python3-skimage/usr/lib/python3/dist-packages/skimage/data

# slug  source-file
photos=(
  "dune           $mate/Dune.jpg"
  "fresh-flower   $mate/FreshFlower.jpg"
  "garden         $mate/Garden.jpg"
  "green-meadow   $mate/GreenMeadow.jpg"
  "lady-bird      $mate/LadyBird.jpg"
  "rain-drops     $mate/RainDrops.jpg"
  "yellow-flower  $mate/YellowFlower.jpg"
  "by-the-water   $plasma/BytheWater/contents/images/2560x1600.jpg"
  "evening-glow   $plasma/EveningGlow/contents/images/2560x1600.jpg"
  "fallen-leaf    $plasma/FallenLeaf/contents/images/2560x1600.jpg"
  "grey           $plasma/Grey/contents/images/2560x1600.jpg"
  "one-stands-out $plasma/OneStandsOut/contents/images/2560x1600.jpg"
  "path           $plasma/Path/contents/images/2560x1600.jpg"
  "colorful-cups  $plasma/ColorfulCups/contents/images/2560x1600.jpg"
  "kite           $plasma/Kite/contents/images/2560x1600.jpg"
  "dragonfly      $lomiri/Dragonfly_by_Bolly.jpg"
  "fig            $lomiri/Picture_0B_by_freespace.jpg"
  "brushes        $lomiri/Picture_1A_by_freespace.jpg"
  "wine           $lomiri/Wine_by_Jakkub_Mede.jpg"
  "aitzgorri      $lomiri/aitzgorri_by_Aitzol_Berasategi.jpg"
  "friends        $lomiri/friends_by_Aitzol_Berasategi.jpg"
  "greentock      $lomiri/greentock_by_Peter_Nerlich.jpg"
  "life           $lomiri/life_by_Aitzol_Berasategi.jpg"
  "picos          $lomiri/picosdeeuropa_by_Aitzol_Berasategi.jpg"
  "seeding        $lomiri/seeding_by_Clements_Engelhardt.jpg"
  "sunset         $lomiri/sunset_by_Aitzol_Berasategi.jpg"
  "astronaut      $skimage/astronaut.png"
  "chelsea        $skimage/chelsea.png"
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
