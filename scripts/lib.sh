# Shared by the scripts in this folder: installing Debian packages and building.
# Source it; it sets ROOT (the project) and the build folders of the CMake presets that the
# scripts use: BUILD (release), ASAN_BUILD, UBSAN_BUILD, TSAN_BUILD, FUZZ_BUILD, BENCH_BUILD and
# PACKAGE_BUILD. The flags of each build are in CMakePresets.json; ZELVA_WERROR=ON in the
# environment makes every warning an error (scripts/test sets it).

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
ASAN_BUILD="$ROOT/build-asan"
UBSAN_BUILD="$ROOT/build-ubsan"
TSAN_BUILD="$ROOT/build-tsan"
FUZZ_BUILD="$ROOT/build-fuzz"
BENCH_BUILD="$ROOT/build-bench"
PACKAGE_BUILD="$ROOT/build-package"

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages given that are not installed yet; does nothing when all are.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# qt6-tools-dev has Qt's Linguist CMake functions, qt6-l10n-tools their lupdate and lrelease.
# libxcb1-dev: the window hears a close request while a modal dialog is up.
BUILD_PACKAGES=(g++ cmake ninja-build ccache pkg-config qt6-base-dev qt6-svg-dev libgl-dev qt6-tools-dev
  qt6-l10n-tools libxcb1-dev)
# What the program wants at run time beyond Qt's base: Qt's translations, for Qt's own texts
# (the file dialog) in the user's language. Its icon is drawn when it is built.
RUNTIME_PACKAGES=(qt6-translations-l10n)
# The window's end-to-end test reads the error box's text from a screenshot with tesseract;
# desktop-file-validate checks the desktop entry; the README's recipes for jumping to warnings
# run in vim and emacs-nox; the window's language is tested under a Czech locale, which
# locales-all has ready (without it setlocale fails and the C locale stays).
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev util-linux xvfb xauth xdotool imagemagick
  tesseract-ocr tesseract-ocr-eng python3 desktop-file-utils vim emacs-nox locales-all)
# clang-14 only recommends its sanitizer and libFuzzer runtimes; llvm-14 has the symbolizer
# that turns a report's addresses into file and line.
SANITIZER_PACKAGES=(clang-14 libclang-rt-14-dev llvm-14)

# scripts/package builds the .deb and checks it (dpkg-dev runs dpkg-shlibdeps for its dependencies);
# tests/package_test.sh unpacks it and runs what it holds (man-db renders the manual pages,
# file and ImageMagick look at the picture).
PACKAGE_PACKAGES=(dpkg-dev lintian appstream desktop-file-utils man-db file imagemagick)

# scripts/test checks the formatting of every C++ file with this clang-format.
FORMAT_PACKAGES=(clang-format-14 git)

# Fails, listing them, when tracked C++ files differ from what .clang-format says.
check_formatting() {
  local files unformatted=()
  mapfile -t files < <(cd "$ROOT" && git ls-files '*.cpp' '*.h')
  local file
  for file in "${files[@]}"; do
    clang-format-14 --dry-run -Werror "$ROOT/$file" >/dev/null 2>&1 || unformatted+=("$file")
  done
  if [ ${#unformatted[@]} -gt 0 ]; then
    printf 'not formatted as .clang-format says (clang-format-14 -i FILE):\n' >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    return 1
  fi
  echo "${#files[@]} C++ files formatted as .clang-format says"
}

# The exit status of a program stopped by a sanitizer report: one that no program of ours uses.
SANITIZER_EXIT_CODE=86

# Stages of a long script, each announced and, at its end, timed: stage NAME ends the stage
# before it and begins NAME; end_stage ends the last and prints the whole time.
STAGE_NAME=""
STAGE_START=0
stage() {
  end_stage_only
  STAGE_NAME="$1"
  STAGE_START=$SECONDS
  echo "== $STAGE_NAME"
}
end_stage_only() {
  [ -n "$STAGE_NAME" ] && echo "== $STAGE_NAME: $((SECONDS - STAGE_START)) s"
  STAGE_NAME=""
}
end_stage() {
  end_stage_only
  echo "== all stages: $SECONDS s"
}

# ccache, where it is installed, for every build: a second run, or another clone on the same
# machine, compiles only what changed. Paths are taken relative to the project, so that clones
# share the cache.
compiler_launcher() {
  if command -v ccache >/dev/null; then
    echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
  fi
}
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"

# Configures and builds the CMake preset $1 (see CMakePresets.json) in its folder, warnings as
# errors when ZELVA_WERROR is ON; a second call only rebuilds what changed.
build_preset() {
  (cd "$ROOT" && cmake --preset "$1" -DZELVA_WERROR="${ZELVA_WERROR:-OFF}" $(compiler_launcher) >/dev/null &&
    cmake --build --preset "$1" --parallel "$(nproc)")
}

# Runs the tests of the preset $1 (already built) through ctest; any further words are a command
# that ctest runs under, such as without_aslr.
test_preset() {
  local preset="$1"
  shift
  (cd "$ROOT" && "$@" ctest --preset "$preset" -j "$(nproc)")
}

# Runs a command, and every program it starts, with the address space laid out without
# randomisation when the system lets us. clang-14's ThreadSanitizer finds its shadow memory only
# where a kernel randomising mmap by 28 bits puts the program; a kernel set to more
# (vm.mmap_rnd_bits up to 32, as some Linux 6 systems are) makes every program stop at start
# with "FATAL: ThreadSanitizer: unexpected memory mapping". setarch -R changes this run alone,
# where sysctl vm.mmap_rnd_bits=28 would change the whole machine. A container whose seccomp
# profile forbids the personality call gets the command as it is.
without_aslr() {
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    setarch "$(uname -m)" -R "$@"
  else
    echo "setarch -R not permitted here; running with the address space randomised" >&2
    "$@"
  fi
}

# Sets the sanitizers' options for the programs run from now on: stop at the first report with
# SANITIZER_EXIT_CODE. With a folder as $1, reports go to files there instead of standard error,
# so that a report from a child process whose exit status a test ignores is still seen.
export_sanitizer_options() {
  local common="halt_on_error=1:exitcode=$SANITIZER_EXIT_CODE"
  [ -n "${1:-}" ] && common="$common:log_path=$1/report"
  export ASAN_OPTIONS="$common:detect_leaks=1:detect_stack_use_after_return=1"
  # No alternate signal stack for UBSan: the out-of-memory tests look for the least address
  # space a run needs, down to where a program cannot start, and there the runtime would report
  # that it could not map one. Without it a stack overflow still fails its test, unexplained.
  export UBSAN_OPTIONS="$common:print_stacktrace=1:use_sigaltstack=0"
  export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
  # ThreadSanitizer's suppressions are for Qt's, GLib's and libxcb's own threads (see the
  # file); the second stack of a lock-order report is where the other order was taken, half of
  # the deadlock.
  export TSAN_OPTIONS="$common:suppressions=$ROOT/scripts/tsan.supp:print_suppressions=0"
  TSAN_OPTIONS="$TSAN_OPTIONS:second_deadlock_stack=1"
  if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
    export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
    TSAN_OPTIONS="$TSAN_OPTIONS:external_symbolizer_path=/usr/lib/llvm-14/bin/llvm-symbolizer"
  fi
}

# Runs the tests of the sanitized preset $1 (already built, in folder $2) with every sanitizer
# report going to a file, and fails when a test fails or any report was written, also one from
# a child process whose exit status a test ignores. Any further words are a command that ctest
# runs under (see test_preset).
test_sanitized_preset() {
  local preset="$1" reports="$2/sanitizer-reports"
  shift 2
  rm -rf "$reports"
  mkdir -p "$reports"
  chmod 1777 "$reports"  # tests also run programs as nobody
  local status=0
  (export_sanitizer_options "$reports" && test_preset "$preset" "$@") || status=$?
  if compgen -G "$reports/*" >/dev/null; then
    cat "$reports"/*
    echo "sanitizer reports: $(ls "$reports" | wc -l), kept in $reports"
    return 1
  fi
  return "$status"
}

# Runs each fuzz target of $FUZZ_BUILD for $1 seconds, starting from its seeds, and prints how
# many inputs it ran. New inputs worth keeping collect in $FUZZ_BUILD/corpus, inputs that fail
# in $FUZZ_BUILD/failures. Returns non-zero at the first target that fails.
run_fuzzers() {
  local seconds="$1"
  local name log runs
  export_sanitizer_options
  for name in script canvas; do
    mkdir -p "$FUZZ_BUILD/corpus/$name" "$FUZZ_BUILD/failures"
    log="$FUZZ_BUILD/$name-fuzzer.log"
    local seeds=("$ROOT/fuzz/seeds/$name")
    [ "$name" = script ] && seeds+=("$ROOT/examples")
    if ! "$FUZZ_BUILD/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=20 \
        -print_final_stats=1 -dict="$ROOT/fuzz/$name.dict" \
        -artifact_prefix="$FUZZ_BUILD/failures/$name-" \
        "$FUZZ_BUILD/corpus/$name" "${seeds[@]}" >"$log" 2>&1; then
      tail -n 60 "$log"
      echo "${name}_fuzzer failed; the input is in $FUZZ_BUILD/failures, the whole output in $log"
      return 1
    fi
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "${name}_fuzzer: ${runs:-?} inputs in ${seconds} s, none failed"
  done
}

# Builds the Debian package in $PACKAGE_BUILD (the package preset: installed under /usr), sets
# PACKAGE_FILE to its path, and checks it: the AppStream metainfo and the desktop entry must
# validate, and lintian must find neither an error nor a warning.
build_package() {
  build_preset package || return 1
  rm -f "$PACKAGE_BUILD"/zelva_*.deb
  (cd "$PACKAGE_BUILD" && cpack >cpack.log 2>&1) || { cat "$PACKAGE_BUILD/cpack.log" >&2; return 1; }
  PACKAGE_FILE="$(echo "$PACKAGE_BUILD"/zelva_*.deb)"
  [ -f "$PACKAGE_FILE" ] || { echo "cpack made no package in $PACKAGE_BUILD" >&2; return 1; }
  echo "$PACKAGE_FILE"
  appstreamcli validate --no-net --pedantic "$ROOT"/resources/*.metainfo.xml || return 1
  desktop-file-validate "$ROOT"/resources/*.desktop || return 1
  # CI runs as root, which lintian warns about on every run.
  lintian --fail-on error,warning --info "$PACKAGE_FILE" 2> >(grep -v 'running with root privileges' >&2) ||
    { echo "lintian found errors or warnings in $PACKAGE_FILE" >&2; return 1; }
  echo "lintian: no errors, no warnings"
}
