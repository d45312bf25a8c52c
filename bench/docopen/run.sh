#!/usr/bin/env bash
# Opens a 20 MB page and a page with one 5 MB line in the editor's start-up path on the offscreen
# platform, three times each, and prints the time to an editable window, the peak memory, and
# the time a key takes when typing on at the end of the text (key_ms).
#
#   bash bench/docopen/run.sh [BUILD_DIR]     (default: build; needs the target docopen_bench)
#
# Goal: total under 1.5 s, and a peak under 4 x the file size above the peak of the run
# without a file (the first three lines).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
bench="$build/bench/docopen/docopen_bench"
[[ -x "$bench" ]] || { echo "no $bench (build the target docopen_bench first)" >&2; exit 2; }
pages="$(python3 "$here/make_pages.py" "${TMPDIR:-/tmp}/docopen-pages")"
export QT_QPA_PLATFORM=offscreen
for round in 1 2 3; do "$bench"; done
for page in big20mb.htm oneline5mb.htm; do
  for round in 1 2 3; do "$bench" "$pages/$page"; done
done
