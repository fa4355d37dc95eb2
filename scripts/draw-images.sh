#!/usr/bin/env bash
# Renders the program's pictures from their drawings in data/ (needs rsvg-convert from
# librsvg2-bin and the DejaVu fonts). The PNG files are committed, so a build needs neither.
#   data/images/<id>.svg  -> Resources/images/<id>.png at the drawing's size and <id>@2x.png
#   data/icons/*.svg      -> data/icons/fintrel-<size>.png for the desktop's icon sizes
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }

mkdir -p "$root/Resources/images"
for svg in "$root"/data/images/*.svg; do
  id=$(basename "$svg" .svg)
  # The first width and height attributes are those of the drawing's <svg> element.
  w=$(grep -o -m1 'width="[0-9]*"' "$svg" | tr -dc 0-9)
  h=$(grep -o -m1 'height="[0-9]*"' "$svg" | tr -dc 0-9)
  rsvg-convert -w "$w" -h "$h" "$svg" -o "$root/Resources/images/$id.png"
  rsvg-convert -w $((w * 2)) -h $((h * 2)) "$svg" -o "$root/Resources/images/$id@2x.png"
done

# Small icon sizes get a drawing with fewer details, so they stay legible.
for size in 16 22 24; do
  rsvg-convert -w "$size" -h "$size" "$root/data/icons/fintrel-small.svg" -o "$root/data/icons/fintrel-$size.png"
done
for size in 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$root/data/icons/fintrel.svg" -o "$root/data/icons/fintrel-$size.png"
done
