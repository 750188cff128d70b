#!/bin/sh
# Redraws the computed pictures and renders every picture of the game to PNG
# for a look, at its own size and, for the icon, at the small sizes too.
#   tools/render-pictures.sh [output directory]   (default: a temporary one)
# The PNG files are for checking only; the build renders the pixels the game
# paints from the SVG files (resources/CMakeLists.txt).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
pictures="$here/resources/pictures"
out=${1:-$(mktemp -d "${TMPDIR:-/tmp}/ultrazormi-pictures.XXXXXX")}
mkdir -p "$out"

command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing (package librsvg2-bin)" >&2; exit 1; }
python3 "$pictures/draw.py"

for svg in "$pictures"/*.svg; do
    name=$(basename "$svg" .svg)
    rsvg-convert -o "$out/$name.png" "$svg"
done
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" -o "$out/icon-$size.png" "$pictures/icon.svg"
done
echo "$out"
