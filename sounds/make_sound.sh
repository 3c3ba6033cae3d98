#!/usr/bin/env bash
# Makes one of the program's two sounds with sox: mono 16-bit PCM at
# 44100 Hz, well under 0.3 s, faded in and out so that neither end clicks,
# and quiet. Without dither, so that every build writes the same bytes.
#   chime  two soft bell tones, the second a fourth above (the editor slides out)
#   tick   one short soft tick (the editor has slid in)
# Usage: make_sound.sh chime|tick OUTPUT.wav
set -euo pipefail
kind=$1 output=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
format=(-r 44100 -b 16 -c 1)

case "$kind" in
  chime)
    sox -D -n "${format[@]}" "$work/low.wav" synth 0.26 sine 987.77 fade l 0.004 0.26 0.24
    sox -D -n "${format[@]}" "$work/high.wav" synth 0.17 sine 1318.51 fade l 0.004 0.17 0.16 pad 0.09
    sox -D -m "$work/low.wav" "$work/high.wav" "${format[@]}" "$output" gain -n -14
    ;;
  tick)
    sox -D -n "${format[@]}" "$output" synth 0.045 sine 1600 fade l 0.002 0.045 0.042 gain -n -18
    ;;
  *)
    echo "unknown sound: $kind" >&2
    exit 2
    ;;
esac
