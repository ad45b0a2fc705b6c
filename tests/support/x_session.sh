# Shared by the window's end-to-end tests: a scratch folder, an X server of their own (Xvfb)
# and the program started in it, all stopped and removed, by their process ids, when the test
# ends; the program's windows, asking one to close, waiting for a condition and for the program
# to end. Source it, then call x_session_begin ZELVA TOOL... and start_xvfb.
# Sets: zelva (the program, absolute), work (the scratch folder), pids (what to stop).

# Fails the test with a message, showing what the program printed.
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/zelva.log" ] && sed 's/^/  zelva: /' "$work/zelva.log" >&2
  exit 1
}

# wait_until SECONDS COMMAND...: runs the command until it succeeds, every tenth of a second;
# fails when SECONDS pass first. The limit only ends a wait for what never comes: tests check
# what they wait for, never how long it took, so it is far longer than anything should take on
# a loaded machine.
wait_limit=30
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

x_session_cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}

# x_session_begin ZELVA TOOL...: checks that the tools are there and makes the scratch folder.
x_session_begin() {
  local tool missing=()
  zelva="$(realpath "$1")"
  shift
  for tool in Xvfb "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing ${missing[*]}; scripts/test installs what the tests need" >&2
    exit 1
  fi
  work="$(mktemp -d)"
  pids=()
  trap x_session_cleanup EXIT
}

# Starts the X server; it writes its display number to fd 3 when it is ready.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  wait_until "$wait_limit" test -s "$work/display" ||
    fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -1 "$work/display")"
}

# Starts zelva with the arguments given, in $work/start, its output in $work/zelva.log; its
# process id is the last of pids. No desktop's platform theme: the same dialogs and boxes
# whatever desktop the test runs in.
start_zelva() {
  mkdir -p "$work/start"
  (cd "$work/start" && exec env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u WAYLAND_DISPLAY \
    QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=generic XDG_RUNTIME_DIR="$work" \
    "$zelva" "$@" >"$work/zelva.log" 2>&1) &
  pids+=($!)
}

# The titles of the visible windows of process $1, sorted, one a line.
windows_of() {
  local id
  for id in $(timeout 10 xdotool search --onlyvisible --name '' 2>/dev/null || true); do
    [ "$(timeout 10 xdotool getwindowpid "$id" 2>/dev/null)" = "$1" ] &&
      timeout 10 xdotool getwindowname "$id"
  done | sort
}

# Asks window $1 to close the way a window manager does: a WM_DELETE_WINDOW message. A command
# given after the window runs first, and the message follows it within a millisecond or two.
close_window() {
  timeout 10 python3 - "$@" <<'PY' || fail "could not ask window $1 to close"
import ctypes, subprocess, sys
from ctypes import c_char_p, c_int, c_long, c_ulong, c_void_p
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = c_void_p
x11.XOpenDisplay.argtypes = [c_char_p]
x11.XInternAtom.restype = c_ulong
x11.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
x11.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, c_void_p]
x11.XCloseDisplay.argtypes = [c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                ("display", c_void_p), ("window", c_ulong), ("message_type", c_ulong),
                ("format", c_int), ("data", c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", c_long * 24)]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
if len(sys.argv) > 2:
    subprocess.run(sys.argv[2:], check=True)
if not x11.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
    sys.exit("cannot send the message")
x11.XCloseDisplay(display)
PY
}

# True once process $1 has ended (or is a zombie, which has ended too).
has_ended() {
  ! kill -0 "$1" 2>/dev/null || [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]
}

# Waits for our child process $1 to end; sets exit_status to its exit status, or to "still
# running" when it has not ended within the wait limit.
wait_for_exit() {
  local pid="$1"
  exit_status="still running"
  wait_until "$wait_limit" has_ended "$pid" || return 0
  exit_status=0
  wait "$pid" || exit_status=$?
}

# True when process $1 has the file $2 (its full name) open and has read at least $3 bytes
# into it.
has_read() {
  local fd pos
  for fd in "/proc/$1/fd/"*; do
    [ "$(readlink "$fd" 2>/dev/null)" = "$2" ] || continue
    pos="$(awk '$1 == "pos:" {print $2}' "/proc/$1/fdinfo/${fd##*/}" 2>/dev/null)"
    [ "${pos:-0}" -ge "$3" ] && return 0
  done
  return 1
}
