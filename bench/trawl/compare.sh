#!/usr/bin/env bash
# Times trawl against GNU grep -n -F (and -i -F for the search without letter case) on the same
# cached corpus, alternating the two, and reports search times, hit counts and trawl's peak memory.
#
#   bash bench/trawl/compare.sh [--size-mb N] [--dir DIR] [--rounds N] [--keep] [--trawl PATH]
#
# trawl's search time is its wall time minus its fixed pauses (100 ms before the banner and 150 ms
# before the totals). The corpus is made by make_corpus.py when DIR holds none, and deleted at the
# end unless --keep is given.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
size_mb=1024
dir=/tmp/trawl-corpus
rounds=3
keep=0
trawl="$here/../../build-trawl/program/trawl"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --size-mb) size_mb="$2"; shift 2 ;;
    --dir) dir="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    --trawl) trawl="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[[ -x "$trawl" ]] || { echo "no trawl binary at $trawl (build the target trawl first)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }

made=0
if ! compgen -G "$dir/*.htm" >/dev/null; then
  python3 "$here/make_corpus.py" --out "$dir" --size-mb "$size_mb"
  made=1
fi
cleanup() { if [[ $keep -eq 0 && $made -eq 1 ]]; then rm -rf "$dir"; fi; }
trap cleanup EXIT

work="$(mktemp -d)"
trap 'rm -rf "$work"; cleanup' EXIT
bytes=$(cat "$dir"/*.htm | wc -c)
echo "corpus: $(ls "$dir"/*.htm | wc -l) files, $((bytes >> 20)) MiB in $dir"
cat "$dir"/*.htm >/dev/null  # into the page cache

export LC_ALL=C  # grep compares bytes, as trawl does
# Output goes to files: grep stops early when it sees its output is /dev/null.
run_trawl() {  # mode(case|fold) round
  local extra=()
  [[ $1 == case ]] && extra=(c+)
  /usr/bin/time -f "%e %M" -o "$work/t.$1.$2" "$trawl" -ft Zanzibar -ff '*.htm' -di "$dir" d+ "${extra[@]}" \
    >"$work/trawl.$1.out"
}
run_grep() {
  local extra=()
  [[ $1 == fold ]] && extra=(-i)
  /usr/bin/time -f "%e %M" -o "$work/g.$1.$2" grep -n -F "${extra[@]}" Zanzibar "$dir"/*.htm >"$work/grep.$1.out" || true
}

for ((r = 1; r <= rounds; r++)); do
  for mode in case fold; do
    run_trawl "$mode" "$r"
    run_grep "$mode" "$r"
  done
done

best() {  # prefix mode: the fastest round's wall time
  cat "$work/$1.$2".* | awk '{print $1}' | sort -g | head -1
}
peak() { cat "$work/$1.$2".* | awk '{print $2}' | sort -g | tail -1; }

status=0
printf '%-6s %12s %10s %7s %10s %10s %14s\n' mode trawl_s grep_s ratio trawl_hits grep_hits trawl_peak_kb
for mode in case fold; do
  t=$(best t "$mode")
  g=$(best g "$mode")
  search=$(awk -v t="$t" 'BEGIN { s = t - 0.25; if (s < 0.01) s = 0.01; printf "%.2f", s }')
  ratio=$(awk -v s="$search" -v g="$g" 'BEGIN { if (g < 0.01) g = 0.01; printf "%.2f", s / g }')
  th=$(sed -n 's/^Found \([0-9]*\) total matches.*/\1/p' "$work/trawl.$mode.out")
  gh=$(wc -l <"$work/grep.$mode.out")
  printf '%-6s %12s %10s %7s %10s %10s %14s\n' "$mode" "$search" "$g" "$ratio" "$th" "$gh" "$(peak t "$mode")"
  [[ "$th" == "$gh" ]] || { echo "hit counts differ in mode $mode" >&2; status=1; }
done
exit $status
