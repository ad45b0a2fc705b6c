#!/usr/bin/env bash
# The window end to end, in a real X server of its own (Xvfb) driven like a user with xdotool:
#  1. click "Spustit", type a script's full path into the file dialog, Enter: the line appears
#     on the window (read from a screenshot) and the working copy lands beside the script;
#  2. click again, type the path of a missing file: an error box titled with the application
#     title appears, and its text, read from its screenshot by OCR, is "File not found.";
#  3. OK closes it, and the part of the picture the box covered comes back.
# Usage: window_e2e_test.sh ZELVA. Needs Xvfb, xdotool, ImageMagick and tesseract (scripts/test
# installs them). Every wait and every X call is bounded, so that the processes it starts are
# always stopped, by their ids, when it ends.
set -euo pipefail

missing=()
for tool in Xvfb xdotool import convert tesseract; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "FAIL: missing ${missing[*]}; scripts/test installs what the tests need" >&2
  exit 1
fi

zelva="$(realpath "$1")"
work="$(mktemp -d)"
pids=()

cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# An X client call that cannot hang the test.
x() { timeout 10 "$@" || fail "failed or hung: $*"; }

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/zelva.log" ] && sed 's/^/  zelva: /' "$work/zelva.log" >&2
  exit 1
}

# The red, green and blue of pixel (x, y) in a PNG file, as "r,g,b".
pixel() {
  local at="p{$2,$3}"
  convert "$1" -format "%[fx:int(255*$at.r+.5)],%[fx:int(255*$at.g+.5)],%[fx:int(255*$at.b+.5)]" info:
}

# Waits (up to 10 s) until pixel (x, y) of the window has colour r,g,b; the window paints on
# its own time after a dialog closes.
wait_for_pixel() {
  local window="$1" x="$2" y="$3" want="$4" got=""
  for _ in $(seq 50); do
    x import -window "$window" "$work/shot.png"
    got="$(pixel "$work/shot.png" "$x" "$y")"
    [ "$got" = "$want" ] && return 0
    sleep 0.2
  done
  fail "pixel ($x, $y) is $got, expected $want"
}

# The id of the visible window whose title is exactly $1, waiting up to $2 seconds.
find_window() {
  timeout "$2" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true
}

# Clicks "Spustit" and waits for the file dialog; clicks again if the first click was lost
# while the window was still settling.
open_dialog() {
  local window="$1" dialog="" attempt
  for attempt in 1 2 3; do
    x xdotool mousemove --window "$window" 200 200 sleep 0.1 mousemove --window "$window" 325 20 \
      sleep 0.2 click 1
    dialog="$(find_window Open 5)"
    [ -n "$dialog" ] && break
  done
  [ -n "$dialog" ] || fail "no file dialog after clicking Spustit"
  x xdotool windowfocus --sync "$dialog"
}

# Replaces the dialog's file name with $1 and confirms it.
type_into_dialog() {
  x xdotool key ctrl+a
  x xdotool type --delay 10 "$1"
  x xdotool key Return
}

# An X server of our own: it writes its display number to fd 3 when it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

mkdir "$work/scripts" "$work/start"
printf 'x n(1) d(100)\n' >"$work/scripts/line.txt"

# No desktop's platform theme: the same dialogs and boxes whatever desktop the test runs in.
(cd "$work/start" && exec env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u WAYLAND_DISPLAY \
  QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=generic XDG_RUNTIME_DIR="$work" \
  "$zelva" >"$work/zelva.log" 2>&1) &
pids+=($!)

form="$(find_window Form1 20)"
[ -n "$form" ] || fail "the window Form1 did not appear"

# 1. A script chosen in the dialog draws its line from (400, 400) up to (400, 300).
open_dialog "$form"
type_into_dialog "$work/scripts/line.txt"
wait_for_pixel "$form" 400 350 "0,0,0"
[ "$(pixel "$work/shot.png" 410 350)" = "255,255,255" ] || fail "the line is wider than it should be"
[ "$(cat "$work/scripts/specialneupravenysoubor13579.txt" 2>/dev/null)" = "xn(1)d(100)" ] ||
  fail "the working copy is not beside the script"

# 2. A missing file: the error box.
open_dialog "$form"
type_into_dialog "$work/scripts/missing.txt"
box="$(find_window zelva 10)"
[ -n "$box" ] || fail "no error box titled zelva"
x import -window "$box" "$work/box.png"
convert "$work/box.png" -resize 400% -colorspace Gray "$work/box-large.png"
text="$(timeout 60 tesseract "$work/box-large.png" - 2>/dev/null || true)"
grep -qF 'File not found.' <<<"$text" || fail "the error box reads: $text"

# 3. OK closes the box; the picture under it is painted again.
x xdotool windowfocus --sync "$box"
x xdotool key Return
for _ in $(seq 50); do
  [ -z "$(timeout 10 xdotool search --onlyvisible --name '^zelva$' 2>/dev/null || true)" ] && break
  sleep 0.1
done
[ -z "$(timeout 10 xdotool search --onlyvisible --name '^zelva$' 2>/dev/null || true)" ] || fail "the error box stayed open"
wait_for_pixel "$form" 400 350 "0,0,0"
kill -0 "${pids[1]}" 2>/dev/null || fail "zelva ended"
echo "PASS"
