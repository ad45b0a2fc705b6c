# Shared by the window's end-to-end tests: a scratch folder, an X server of their own (Xvfb)
# and the program started in it, all stopped and removed, by their process ids, when the test
# ends. Source it, then call x_session_begin ZELVA TOOL... and start_xvfb.
# Sets: zelva (the program, absolute), work (the scratch folder), pids (what to stop).

# Fails the test with a message, showing what the program printed.
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/zelva.log" ] && sed 's/^/  zelva: /' "$work/zelva.log" >&2
  exit 1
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
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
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
