#!/usr/bin/env bash
# The command line and the watch loop end to end, in a real X server of its own (Xvfb):
#  1. `zelva --watch SCRIPT` draws the script as soon as the window is on screen, the working
#     copy beside the script;
#  2. the script is saved the way many editors do, a new file renamed over it: the new picture
#     appears and the old line is gone;
#  3. it is saved again, written in place: the same;
#  4. the script grows to 1 TiB (sparse) and a new one is saved while the watch reads it; the
#     window is closed at once: zelva ends with 0 and has run nothing more, the working copy is
#     the one before;
#  5. `zelva --watch` on a script in a missing folder shows no error box, and draws the script
#     once the folder and the script are made.
# Usage: window_watch_e2e_test.sh ZELVA. Needs Xvfb, xdotool, ImageMagick and python3
# (scripts/test installs them). Every wait is bounded; the processes it starts are stopped by
# their ids.
set -euo pipefail

source "$(dirname "$0")/support/x_session.sh"
x_session_begin "$1" xdotool import convert python3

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

# True when window $1, in a new screenshot, has the colours $2 at the pixels given after it;
# sets got to the colours it has.
shows() {
  local window="$1" want="$2"
  shift 2
  timeout 10 import -window "$window" "$work/shot.png" || fail "cannot take a screenshot"
  got="$(pixels "$work/shot.png" "$@")"
  [ "$got" = "$want" ]
}

# Waits until the window shows: black at $2 and white at $3 (each "x,y").
wait_for_picture() {
  got=""
  wait_until "$wait_limit" shows "$1" "0,0,0 255,255,255" "$2" "$3" ||
    fail "at ($2) and ($3) the window shows $got, expected black and white"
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

# 4. A watch run reading for minutes; a save, then a close before the watch takes the save up.
zelva_pid="${pids[1]}"
truncate -s 1T "$script"
wait_until "$wait_limit" has_read "$zelva_pid" "$script" 0 ||
  fail "the watch did not run the grown script"
printf 'x n(1) hz(90) d(100)\n' >"$script.new"
close_window "$form" mv "$script.new" "$script"
wait_for_exit "$zelva_pid"
[ "$exit_status" = 0 ] || fail "closing the window during a watch run: zelva $exit_status"
[ "$(cat "$work/scripts/specialneupravenysoubor13579.txt")" = "xn(1)d(-100)" ] ||
  fail "a run after the close replaced the working copy"

# 5. A missing folder: the failure goes to the strip, and the folder is waited for. The strip,
#    pale red across the bottom of the picture, shows once the run has failed: a box for the
#    failure would be on screen by then. Looked at in its bottom margin, left of the step
#    buttons at its right end.
start_zelva --watch "$work/later/line.txt"
zelva_pid="${pids[-1]}"
form="$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' 2>/dev/null | head -1 || true)"
[ -n "$form" ] || fail "the window Form1 did not appear for the missing folder"
got=""
wait_until "$wait_limit" shows "$form" "255,228,228" 500,764 ||
  fail "no failure at the bottom of the picture: ($got at 500,764)"
shown="$(windows_of "$zelva_pid" | paste -sd,)"
[ "$shown" = "Form1" ] || fail "windows on screen for a script in a missing folder: $shown"
mkdir "$work/later"
printf 'x n(1) d(100)\n' >"$work/later/line.txt"
wait_for_picture "$form" 400,350 410,350
echo "PASS"
