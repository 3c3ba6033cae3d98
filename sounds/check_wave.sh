#!/usr/bin/env bash
# Proves that a sound file is what the program can play and what a user
# wants to hear now and then: a RIFF/WAVE file of plain PCM, mono, 16-bit,
# at 22050 or 44100 Hz; shorter than MAX-SECONDS; its peak no louder than
# MAX-PEAK-DB (dBFS); and starting and ending near silence, so that neither
# end clicks.
# Usage: check_wave.sh FILE.wav MAX-SECONDS MAX-PEAK-DB
set -euo pipefail
file=$1 max_seconds=$2 max_peak=$3
failed=0
fail() { echo "$file: $*"; failed=1; }

text_at() { dd if="$file" bs=1 skip="$1" count="$2" status=none; }
u16_at() { od -An -j "$1" -N 2 -tu2 "$file" | tr -d ' '; }
u32_at() { od -An -j "$1" -N 4 -tu4 "$file" | tr -d ' '; }
s16_at() { od -An -j "$1" -N 2 -td2 "$file" | tr -d ' '; }

[[ "$(text_at 0 4)" == RIFF && "$(text_at 8 4)" == WAVE ]] || { fail "not a RIFF/WAVE file"; exit 1; }

# The chunks after the header: "fmt " describes the samples, "data" holds them.
size=$(stat -c %s "$file")
fmt= data= data_size=
for ((at = 12; at + 8 <= size; )); do
  id=$(text_at "$at" 4) length=$(u32_at $((at + 4)))
  case "$id" in
    "fmt ") fmt=$((at + 8)) ;;
    data) data=$((at + 8)) data_size=$length ;;
  esac
  at=$((at + 8 + length + length % 2))
done
[[ -n "$fmt" && -n "$data" ]] || { fail "no fmt or data chunk"; exit 1; }

[[ $(u16_at "$fmt") -eq 1 ]] || fail "not plain PCM (format $(u16_at "$fmt"))"
[[ $(u16_at $((fmt + 2))) -eq 1 ]] || fail "not mono ($(u16_at $((fmt + 2))) channels)"
rate=$(u32_at $((fmt + 4)))
[[ $rate -eq 22050 || $rate -eq 44100 ]] || fail "sample rate $rate, not 22050 or 44100"
[[ $(u16_at $((fmt + 14))) -eq 16 ]] || fail "$(u16_at $((fmt + 14))) bits a sample, not 16"

seconds=$(soxi -D "$file")
awk -v s="$seconds" -v m="$max_seconds" 'BEGIN { exit !(s < m) }' || fail "lasts $seconds s, not under $max_seconds s"
peak=$(sox "$file" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }')
awk -v p="$peak" -v m="$max_peak" 'BEGIN { exit !(p != "" && p <= m) }' || fail "peaks at $peak dBFS, louder than $max_peak dBFS"

# Silence at both ends: within 1 % of full scale.
first=$(s16_at "$data") last=$(s16_at $((data + data_size - 2)))
((${first#-} <= 328 && ${last#-} <= 328)) || fail "starts at $first or ends at $last, not near silence"

[[ $failed -eq 0 ]] && echo "$file: PCM, mono, 16-bit, $rate Hz, $seconds s, peak $peak dBFS"
exit $failed
