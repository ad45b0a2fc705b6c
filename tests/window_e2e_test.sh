#!/usr/bin/env bash
# The window end to end, in a real X server of its own (Xvfb) driven like a user with xdotool:
#  1. click "Spustit", type a script's full path into the file dialog at a person's pace (so that
#     the dialog's completion list shows), Enter: the line appears on the window (read from a
#     screenshot), the working copy lands beside the script, and no window of ours but "Form1"
#     is left on screen;
#  2. one click opens the dialog again; type the path of a missing file: an error box titled
#     with the application title appears, and its text, read from its screenshot by OCR, is
#     "File not found.";
#  3. OK closes it, and the part of the picture the box covered comes back;
#  4. closing the window as a window manager does (WM_DELETE_WINDOW) ends the program with 0;
#  5. a run of a script of many gigabytes (sparse) is stopped by closing the window: the
#     program ends at once with 0, and the folder is as it was;
#  6. F10 steps a script one command at a time: the turtle's arrow where the turtle stands, the
#     line of each move as it runs, and nothing left of the arrow once the steps end.
#  7. closing the window while the file dialog or the error box is up ends the program with 0.
# Usage: window_e2e_test.sh ZELVA. Needs Xvfb, xdotool, ImageMagick, tesseract and python3 (scripts/test
# installs them). Every wait and every X call is bounded, so that the processes it starts are
# always stopped, by their ids, when it ends.
set -euo pipefail

source "$(dirname "$0")/support/x_session.sh"
x_session_begin "$1" xdotool import convert tesseract python3

# An X client call that cannot hang the test.
x() { timeout 10 "$@" || fail "failed or hung: $*"; }

# The red, green and blue of pixel (x, y) in a PNG file, as "r,g,b".
pixel() {
  local at="p{$2,$3}"
  convert "$1" -format "%[fx:int(255*$at.r+.5)],%[fx:int(255*$at.g+.5)],%[fx:int(255*$at.b+.5)]" info:
}

# True when window $1, in a new screenshot ($work/shot.png), has at each pixel x y given after
# it the colour r,g,b given with it; sets got to the colours it has there.
pixel_is() {
  local want=""
  x import -window "$1" "$work/shot.png"
  shift
  got=""
  while [ $# -gt 0 ]; do
    got+="${got:+ }$(pixel "$work/shot.png" "$1" "$2")"
    want+="${want:+ }$3"
    shift 3
  done
  [ "$got" = "$want" ]
}

# Waits until the window has, at each pixel x y given, the colour r,g,b given with it. The
# window paints on its own time after a dialog closes; until then the screen still shows what
# the dialog left there.
wait_for_pixel() {
  got=""
  wait_until "$wait_limit" pixel_is "$@" || fail "the window shows $got at x y colour: ${*:2}"
}

# True when the text read by OCR from a new screenshot of window $1 holds $2; sets text to what
# it reads. A box is on screen before it has painted its text.
box_reads() {
  x import -window "$1" "$work/box.png"
  convert "$work/box.png" -resize 400% -colorspace Gray "$work/box-large.png"
  text="$(timeout 60 tesseract "$work/box-large.png" - 2>/dev/null || true)"
  grep -qF "$2" <<<"$text"
}

# The id of the visible window whose title is exactly $1, waiting up to $2 seconds.
find_window() {
  timeout "$2" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true
}

# True when no window titled exactly $1 is on screen.
no_window() {
  [ -z "$(timeout 10 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ]
}

# Clicks "Spustit" and waits for the file dialog. With $2 attempts (default 3) it clicks again
# if a click was lost while the window was still settling. The pointer comes from elsewhere in
# the window, as a person's does; each move is made (--sync) before the next step.
open_dialog() {
  local window="$1" attempts="${2:-3}" dialog="" attempt
  for attempt in $(seq "$attempts"); do
    x xdotool mousemove --sync --window "$window" 200 200 \
      mousemove --sync --window "$window" 325 20 click 1
    dialog="$(find_window Open 5)"
    [ -n "$dialog" ] && break
  done
  [ -n "$dialog" ] || fail "no file dialog after clicking Spustit"
  x xdotool windowfocus --sync "$dialog"
}

# Replaces the dialog's file name with $1, typed with $2 ms between keys (default 10), and
# confirms it.
type_into_dialog() {
  x xdotool key ctrl+a
  timeout 60 xdotool type --delay "${2:-10}" "$1" || fail "could not type $1"
  x xdotool key Return
}

start_xvfb

mkdir "$work/scripts"
printf 'x n(1) d(100)\n' >"$work/scripts/line.txt"

start_zelva

zelva_pid="${pids[1]}"
form="$(find_window Form1 20)"
[ -n "$form" ] || fail "the window Form1 did not appear"

# 1. A script chosen in the dialog draws its line from (400, 400) up to (400, 300). Typed at a
#    person's pace, the name brings up the dialog's completion list, which must go with it.
open_dialog "$form"
type_into_dialog "$work/scripts/line.txt" 100
# The line and, beside it, white: a line no wider than the pen.
wait_for_pixel "$form" 400 350 "0,0,0" 410 350 "255,255,255"
[ "$(cat "$work/scripts/specialneupravenysoubor13579.txt" 2>/dev/null)" = "xn(1)d(100)" ] ||
  fail "the working copy is not beside the script"
shown="$(windows_of "$zelva_pid" | paste -sd,)"
[ "$shown" = "Form1" ] || fail "windows on screen after the dialog closed: $shown"

# 2. One click opens the dialog again. A missing file: the error box.
open_dialog "$form" 1
type_into_dialog "$work/scripts/missing.txt"
box="$(find_window zelva 10)"
[ -n "$box" ] || fail "no error box titled zelva"
text=""
wait_until "$wait_limit" box_reads "$box" 'File not found.' || fail "the error box reads: $text"

# 3. OK closes the box; the picture under it is painted again.
x xdotool windowfocus --sync "$box"
x xdotool key Return
wait_until "$wait_limit" no_window zelva || fail "the error box stayed open"
wait_for_pixel "$form" 400 350 "0,0,0"
kill -0 "$zelva_pid" 2>/dev/null || fail "zelva ended"

# 4. Closing the window ends the program, successfully.
close_window "$form"
wait_for_exit "$zelva_pid"
[ "$exit_status" = 0 ] || fail "closing the idle window: zelva $exit_status"

# 5. A run that would take minutes, stopped by closing the window well into it.
mkdir "$work/big"
truncate -s 20G "$work/big/big.txt"
printf 'previous' >"$work/big/specialneupravenysoubor13579.txt"
before="$(ls -A "$work/big")"
start_zelva --script "$work/big/big.txt" --run-once
zelva_pid="${pids[-1]}"
form="$(find_window Form1 20)"
[ -n "$form" ] || fail "the window Form1 did not appear for the long run"
# Well into the run: 64 MiB of the script read, hundreds of the run's buffers.
wait_until "$wait_limit" has_read "$zelva_pid" "$work/big/big.txt" $((64 << 20)) ||
  fail "the long run did not read into its script"
close_window "$form"
wait_for_exit "$zelva_pid"
[ "$exit_status" = 0 ] || fail "closing the window during a long run: zelva $exit_status"
! grep -q '^zelva:' "$work/zelva.log" || fail "the stopped run reported a failure"
[ "$(ls -A "$work/big")" = "$before" ] || fail "the folder changed: $(ls -A "$work/big")"
[ "$(cat "$work/big/specialneupravenysoubor13579.txt")" = previous ] ||
  fail "the previous working copy changed"

# 6. Step by step: the script as the command line gave it, then cleared and stepped with F10.
printf 'x n(3) d(100) hz(90) d(50)\n' >"$work/scripts/steps.txt"
start_zelva "$work/scripts/steps.txt"
zelva_pid="${pids[-1]}"
form="$(find_window Form1 20)"
[ -n "$form" ] || fail "the window Form1 did not appear for the steps"
wait_for_pixel "$form" 425 300 "0,0,0"
x xdotool windowfocus --sync "$form"
x xdotool key ctrl+l
wait_for_pixel "$form" 400 350 "255,255,255"
arrow="255,140,0"
x xdotool key F10   # n(3): the arrow at the start, heading up
wait_for_pixel "$form" 400 392 "$arrow"
[ "$(pixel "$work/shot.png" 400 350)" = "255,255,255" ] || fail "a line before its move ran"
x xdotool key F10   # d(100): the line up, the arrow at its end
wait_for_pixel "$form" 400 350 "0,0,0"
wait_for_pixel "$form" 400 292 "$arrow"
[ "$(pixel "$work/shot.png" 400 392)" = "0,0,0" ] || fail "the arrow stayed behind the turtle"
x xdotool key F10   # hz(90): turned right
wait_for_pixel "$form" 408 300 "$arrow"
[ "$(pixel "$work/shot.png" 440 300)" = "255,255,255" ] || fail "a line before its move ran"
x xdotool key F10   # d(50)
wait_for_pixel "$form" 425 300 "0,0,0"
x xdotool key F10   # the end: the arrow goes
wait_for_pixel "$form" 458 300 "255,255,255"
close_window "$form"
wait_for_exit "$zelva_pid"
[ "$exit_status" = 0 ] || fail "closing the window after the steps: zelva $exit_status"

# 7. Closing the window while the file dialog or the error box is up closes that too, and the
#    program ends with 0 (Qt alone would hold the close back until the dialog went).
for modal in dialog box; do
  start_zelva
  zelva_pid="${pids[-1]}"
  form="$(find_window Form1 20)"
  [ -n "$form" ] || fail "the window Form1 did not appear (for the $modal)"
  open_dialog "$form"
  if [ "$modal" = box ]; then
    type_into_dialog "$work/scripts/missing.txt"
    [ -n "$(find_window zelva 10)" ] || fail "no error box to close the window over"
  fi
  close_window "$form"
  wait_for_exit "$zelva_pid"
  [ "$exit_status" = 0 ] || fail "closing the window over the $modal: zelva $exit_status"
done
echo "PASS"
