#!/usr/bin/env bash
# The command line and the watch loop end to end, in a real X server of its own (Xvfb):
#  1. `zelva --watch SCRIPT` draws the script as soon as the window is on screen, the working
#     copy beside the script;
#  2. the script is saved the way many editors do, a new file renamed over it: the new picture
#     appears and the old line is gone;
#  3. it is saved again, written in place: the same.
# Usage: window_watch_e2e_test.sh ZELVA. Needs Xvfb, xdotool and ImageMagick (scripts/test
# installs them). Every wait is bounded; the processes it starts are stopped by their ids.
set -euo pipefail

missing=()
for tool in Xvfb xdotool import convert; do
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

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/zelva.log" ] && sed 's/^/  zelva: /' "$work/zelva.log" >&2
  exit 1
}

# The colours of the pixels given as "x,y" pairs, in a PNG file, as "r,g,b r,g,b ...".
pixels() {
  local file="$1" at format=""
  shift
  for at in "$@"; do
    at="p{$at}"
    format+="%[fx:int(255*$at.r+.5)],%[fx:int(255*$at.g+.5)],%[fx:int(255*$at.b+.5)] "
  done
  convert "$file" -format "${format% }" info:
}

# Waits (up to 10 s) until the window shows: black at $2 and white at $3 (each "x,y").
wait_for_picture() {
  local window="$1" black="$2" white="$3" got=""
  for _ in $(seq 50); do
    timeout 10 import -window "$window" "$work/shot.png" || fail "cannot take a screenshot"
    got="$(pixels "$work/shot.png" "$black" "$white")"
    [ "$got" = "0,0,0 255,255,255" ] && return 0
    sleep 0.2
  done
  fail "at ($black) and ($white) the window shows $got, expected black and white"
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

mkdir "$work/scripts" "$work/start"
script="$work/scripts/line.txt"
printf 'x n(1) d(100)\n' >"$script"  # (400, 400) up to (400, 300)

(cd "$work/start" && exec env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u WAYLAND_DISPLAY \
  QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=generic XDG_RUNTIME_DIR="$work" \
  "$zelva" --watch "$script" >"$work/zelva.log" 2>&1) &
pids+=($!)

form="$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' 2>/dev/null | head -1 || true)"
[ -n "$form" ] || fail "the window Form1 did not appear"

# 1. Drawn on start, without a click.
wait_for_picture "$form" 400,350 410,350
[ "$(cat "$work/scripts/specialneupravenysoubor13579.txt" 2>/dev/null)" = "xn(1)d(100)" ] ||
  fail "the working copy is not beside the script"

# 2. Renamed over: a line to the right instead.
printf 'x n(1) hz(90) d(100)\n' >"$script.new"
mv "$script.new" "$script"
wait_for_picture "$form" 450,400 400,350

# 3. Written in place: a line down instead.
printf 'x n(1) d(-100)\n' >"$script"
wait_for_picture "$form" 400,450 450,400

kill -0 "${pids[1]}" 2>/dev/null || fail "zelva ended"
echo "PASS"
