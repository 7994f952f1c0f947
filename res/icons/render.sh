#!/usr/bin/env bash
# Renders the committed PNG icons from their SVG sources (needs rsvg-convert,
# Debian package librsvg2-bin). NAME-16.svg and 128-48.svg are drawings tuned
# to their pixel grid that replace NAME.svg at that size.
set -euo pipefail
cd "$(dirname "$0")"

render() {  # render SVG SIZE PNG
  rsvg-convert -w "$2" -h "$2" "$1" -o "$3"
}

render 128-16.svg 16 128-16.png
render 128-48.svg 48 128-48.png
for size in 32 64 128 256; do
  render 128.svg "$size" "128-$size.png"
done
for id in 131 132 133; do
  small=$id.svg
  [ -f "$id-16.svg" ] && small=$id-16.svg
  render "$small" 16 "$id-16.png"
  render "$id.svg" 32 "$id-32.png"
done
