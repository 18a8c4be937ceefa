#!/usr/bin/env bash
# Makes the seed corpora from drawings the program itself saves: run once with the built
# program (`fuzz/make_corpus.sh build/debug/cgadraw`) and commit fuzz/corpus/.
set -euo pipefail
cgadraw=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
data="$here/../data"
corpus="$here/corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The line_art seeds are written by hand and stay.
rm -rf "$corpus"/{vector_file,screen_image,font,input_line,program}
mkdir -p "$corpus"/{vector_file,screen_image,font,input_line,program}

for seed in "$here"/seeds/*.keys; do
  name=$(basename "$seed" .keys)
  mkdir -p "$work/$name"
  # Saved as a vector file and as a screen image, then the drawing's keys seed the program.
  { cat "$seed"; echo "C-F2 \"SEED\" Enter C-F7 \"SEED\" Enter"; } > "$work/$name.keys"
  "$cgadraw" --headless --keys "$work/$name.keys" --drive "A=$work/$name" --home "$data"
  cp "$work/$name/SEED.PIC" "$corpus/vector_file/$name.pic"
  cp "$work/$name/SEED.BSC" "$corpus/screen_image/$name.bsc"
  cp "$seed" "$corpus/program/$name.keys"
done
# A drawing long enough to link: both of its files, split by a NUL byte.
mkdir -p "$work/linked"
echo 'Enter Enter F10 Right*20 F10*1583 Down*20 F10 "SEED" Enter F10*4 C-F2' > "$work/linked.keys"
"$cgadraw" --headless --keys "$work/linked.keys" --drive "A=$work/linked" --home "$data"
{ cat "$work/linked/SEED.PIC"; printf '\0'; cat "$work/linked/SEED.1IC"; } > "$corpus/vector_file/linked.pic"
cp "$data"/FONT.[1-5] "$corpus/font/"
# Input lines: a character byte each, 0 and a code for an extended key; the first byte picks
# the kind of answer and the screen.
printf '\x00NAME\r'            > "$corpus/input_line/text"
printf '\x01-12.5E3\r 7\r'     > "$corpus/input_line/number"
printf '\x05a,b\x08\x08c\x00\x4b\r' > "$corpus/input_line/line_with_keys"
printf '\x07"quoted, text"\r'  > "$corpus/input_line/quoted"
