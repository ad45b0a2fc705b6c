# Shared by the scripts in this folder: installing Debian packages and building.
# Source it; it sets ROOT (the project) and BUILD (the build folder, overridable).

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"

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

BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev)
# What the program needs at run time beyond Qt's base: the SVG plugins that draw its icon.
RUNTIME_PACKAGES=(libqt6svg6)
# The window's end-to-end test reads the error box's text from a screenshot with tesseract.
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev util-linux xvfb xauth xdotool imagemagick
  tesseract-ocr tesseract-ocr-eng)

# Configures (once) and builds the project in $BUILD; extra arguments go to cmake.
build_project() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
  fi
  cmake --build "$BUILD" --parallel "$(nproc)"
}
