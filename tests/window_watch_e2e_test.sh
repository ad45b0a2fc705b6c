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

source "$(dirname "$0")/support/x_session.sh"
x_session_begin "$1" xdotool import convert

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

start_xvfb

mkdir "$work/scripts"
script="$work/scripts/line.txt"
printf 'x n(1) d(100)\n' >"$script"  # (400, 400) up to (400, 300)

start_zelva --watch "$script"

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
