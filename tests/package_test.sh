#!/usr/bin/env bash
# The Debian package as installed, without installing it: unpacks it (dpkg-deb -x) into a
# scratch folder and checks that
#  1. it holds the programs, the picture module, the desktop entry, the icon, the metainfo, the
#     manual pages (the programs' and the language's), the copyright and every example of
#     EXAMPLES_FOLDER, as written, in the data folder where the window looks for them
#     (../share/zelva/examples from the program), each drawn by the unpacked zelva-render
#     without a warning;
#  2. the unpacked zelva-render reports the package's version, and draws an example into a
#     792 x 766 PNG, loading the picture module from the unpacked tree;
#  3. the manual pages render with man -l, without a warning from groff;
#  4. its Depends names each package once.
# Usage: package_test.sh PACKAGE.deb EXAMPLES_FOLDER. scripts/test builds the package first.
set -euo pipefail

package="$(realpath "$1")"
examples="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

root="$work/root"
dpkg-deb -x "$package" "$root"

for path in usr/bin/zelva usr/bin/zelva-render usr/lib/*/zelva/zelva-picture.so \
    usr/share/applications/zelva.desktop usr/share/icons/hicolor/scalable/apps/zelva.svg \
    usr/share/metainfo/*.metainfo.xml usr/share/man/man1/zelva.1.gz \
    usr/share/man/man1/zelva-render.1.gz usr/share/man/man5/zelva.5.gz \
    usr/share/doc/zelva/copyright \
    usr/share/doc/zelva/changelog.gz; do
  compgen -G "$root/$path" >/dev/null || fail "the package has no $path"
done

# The examples, where the window finds them from /usr/bin/zelva, and nothing else there.
shipped="$root/usr/share/zelva/examples"
for example in "$examples"/*.txt; do
  name="$(basename "$example")"
  cmp -s "$example" "$shipped/$name" || fail "the package has no usr/share/zelva/examples/$name as written"
done
extra="$(cd "$shipped" 2>/dev/null && ls -A | grep -v '\.txt$' || true)"
[ -z "$extra" ] || fail "usr/share/zelva/examples holds more than the examples: $extra"

# Each package once: dpkg-shlibdeps' findings and the ones listed by hand must not overlap.
depends="$(dpkg-deb -f "$package" Depends)"
twice="$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | sort | uniq -d)"
[ -z "$twice" ] || fail "Depends lists $(tr '\n' ' ' <<<"$twice")more than once: $depends"

# Qt's own dialogs follow the user's language only with Qt's translations.
[ "$(dpkg-deb -f "$package" Recommends)" = qt6-translations-l10n ] ||
  fail "the package does not recommend qt6-translations-l10n"

render="$root/usr/bin/zelva-render"
version="$(dpkg-deb -f "$package" Version)"
reported="$("$render" --version)" || fail "zelva-render --version exited $?"
[ "$reported" = "zelva-render $version" ] ||
  fail "zelva-render --version printed '$reported', the package is version $version"

# The square's first side goes up from (400, 400) in red, two pixels wide.
mkdir "$work/scratch"
status=0
(cd "$work/scratch" && "$render" --output out.png "$examples/square.txt") || status=$?
picture="$work/scratch/out.png"
if [ "$status" -ne 0 ]; then
  fail "zelva-render --output out.png square.txt exited $status"
elif ! file "$picture" | grep -q 'PNG image data, 792 x 766,'; then
  fail "out.png is not a 792 x 766 PNG: $(file -b "$picture")"
else
  side="$(convert "$picture" -format '%[pixel:p{400,300}]' info:)"
  [ "$side" = "srgb(200,0,0)" ] || fail "pixel (400, 300) of out.png is $side, not the square's red"
  [ -f "$work/scratch/specialneupravenysoubor13579.txt" ] ||
    fail "no working copy in the current folder"
fi

# Every shipped example runs without a warning: the window offers each to newcomers.
mkdir "$work/check"
for example in "$shipped"/*.txt; do
  warnings="$(cd "$work/check" && "$render" --check "$example" 2>&1)" ||
    fail "zelva-render --check $(basename "$example") exited $?"
  [ -z "$warnings" ] || fail "$(basename "$example") draws warnings: $warnings"
done

# As lintian runs them, each with its NAME line.
bash "$(dirname "$0")/man_pages_test.sh" "$root"/usr/share/man/man1/zelva.1.gz \
  "$root"/usr/share/man/man1/zelva-render.1.gz "$root"/usr/share/man/man5/zelva.5.gz ||
  fail "a manual page does not render cleanly"

if [ "$failures" -gt 0 ]; then
  echo "$failures failures in $package" >&2
  exit 1
fi
echo "package test passed: $package"
