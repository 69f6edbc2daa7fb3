#!/usr/bin/env bash
# Makes the program's own wave files with sox. The results are committed, so a build
# needs no sox; run this only to change a sound.
#   pu.wav: the short "pu" that stock mode plays when it collects a copied text.
set -euo pipefail
cd "$(dirname "$0")/.."
out=res/sounds
mkdir -p "$out"
# 90 ms falling sine with a quick fade, 22.05 kHz 16-bit mono: small and unobtrusive.
sox --no-dither -n -r 22050 -b 16 -c 1 --comment "" "$out/pu.wav" \
  synth 0.09 sine 988-660 fade q 0.005 0.09 0.04 gain -8
