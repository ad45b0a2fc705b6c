#!/usr/bin/env bash
# Each manual page given renders with man -l without a warning from groff, as lintian runs it,
# and shows the NAME line of the page's own name (zelva-render.1.gz: "zelva-render - ...").
# Usage: man_pages_test.sh PAGE... (plain or gzip-compressed).
set -euo pipefail

failures=0
for file in "$@"; do
  base="$(basename "$file" .gz)"
  page="${base%.*}"
  if [ ! -f "$file" ]; then
    echo "FAIL: no manual page $file" >&2
    failures=$((failures + 1))
    continue
  fi
  # groff's warnings go to standard error.
  if ! warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
      man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)"; then
    echo "FAIL: man -l $base failed" >&2
    failures=$((failures + 1))
  fi
  if [ -n "$warnings" ]; then
    echo "FAIL: man -l $base warns: $warnings" >&2
    failures=$((failures + 1))
  fi
  text="$(MANWIDTH=80 man -P cat -l "$file" 2>/dev/null)"
  if ! grep -q "^ *$page - " <<<"$text"; then
    echo "FAIL: man -l $base shows no NAME line for $page" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "manual pages render cleanly: $*"
