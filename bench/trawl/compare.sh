#!/usr/bin/env bash
# Times trawl against GNU grep -n -F (and -i -F for the search without letter case) on three cached
# corpora, alternating the two, and reports search times, their ratio, hit counts and trawl's peak
# memory:
#   big       400 files of 2.5 MiB, CR LF line ends, a rare search word
#   small     about 20,000 files of 4 KiB, LF line ends, the same rare word
#   frequent  100 files of 2.5 MiB, LF line ends, a word on most lines ("class", 60 %)
#
#   bash bench/trawl/compare.sh [--root DIR] [--rounds N] [--only NAME] [--keep] [--trawl PATH]
#
# A ratio below 1 means trawl was the faster. trawl's search time is its wall time minus its fixed
# pauses (100 ms before the banner and 150 ms before the totals); both tools print the matching
# lines' text. Processor time (user + system, best round) is shown as well: on a busy machine it
# wanders far less than wall time. A corpus is made by make_corpus.py when its folder holds none, and deleted at the end
# unless --keep is given.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root=/tmp/trawl-corpus
rounds=3
only=
keep=0
trawl="$here/../../build/program/trawl"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --root) root="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    --trawl) trawl="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[[ -x "$trawl" ]] || { echo "no trawl binary at $trawl (build the target trawl first)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }

# name, MiB in all, KiB per file, generator options, search text
corpora=(
  "big 1000 2560 - Zanzibar"
  "small 80 4 --lf Zanzibar"
  "frequent 250 2560 --lf class"
)

work="$(mktemp -d)"
made=()
cleanup() {
  rm -rf "$work"
  if [[ $keep -eq 0 ]]; then for d in "${made[@]}"; do rm -rf "$d"; done; fi
}
trap cleanup EXIT

export LC_ALL=C  # grep compares bytes, as trawl does
# Output goes to files: grep stops early when it sees its output is /dev/null.
run_trawl() {  # dir needle mode(case|fold) round
  local extra=()
  [[ $3 == case ]] && extra=(c+)
  /usr/bin/time -f "%e %M %U %S" -o "$work/t.$3.$4" "$trawl" -ft "$2" -ff '*.htm' -di "$1" d+ "${extra[@]}" \
    >"$work/trawl.$3.out"
}
run_grep() {
  local extra=()
  [[ $3 == fold ]] && extra=(-i)
  # Through xargs, as the small corpus has more names than one command line takes.
  (cd "$1" && find . -maxdepth 1 -name '*.htm' -printf '%f\0' | sort -z |
    /usr/bin/time -f "%e %M %U %S" -o "$work/g.$3.$4" xargs -0 -s 2000000 grep -n -F "${extra[@]}" "$2" >"$work/grep.$3.out") || true
}
best() { cat "$work/$1.$2".* | awk '{print $1}' | sort -g | head -1; }
cpu() { cat "$work/$1.$2".* | awk '{printf "%.2f\n", $3 + $4}' | sort -g | head -1; }
peak() { cat "$work/$1.$2".* | awk '{print $2}' | sort -g | tail -1; }

status=0
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-9s %-5s %8s %7s %6s %9s %8s %7s %9s %9s %8s\n' corpus mode trawl_s grep_s ratio \
  trawl_cpu grep_cpu ratio trawl_hits grep_hits peak_kb
for spec in "${corpora[@]}"; do
  read -r name size_mb file_kb gen_opt needle <<<"$spec"
  [[ -z "$only" || "$only" == "$name" ]] || continue
  dir="$root/$name"
  if ! compgen -G "$dir/*.htm" >/dev/null; then
    opts=(--out "$dir" --size-mb "$size_mb" --file-kb "$file_kb")
    [[ $gen_opt != - ]] && opts+=("$gen_opt")
    python3 "$here/make_corpus.py" "${opts[@]}" >/dev/null
    made+=("$dir")
  fi
  find "$dir" -name '*.htm' -print0 | xargs -0 cat >/dev/null  # into the page cache
  rm -f "$work"/[tg].*
  for ((r = 1; r <= rounds; r++)); do
    for mode in case fold; do
      run_trawl "$dir" "$needle" "$mode" "$r"
      run_grep "$dir" "$needle" "$mode" "$r"
    done
  done
  for mode in fold case; do
    t=$(best t "$mode")
    g=$(best g "$mode")
    search=$(awk -v t="$t" 'BEGIN { s = t - 0.25; if (s < 0.01) s = 0.01; printf "%.2f", s }')
    ratio=$(awk -v s="$search" -v g="$g" 'BEGIN { if (g < 0.01) g = 0.01; printf "%.2f", s / g }')
    tc=$(cpu t "$mode")
    gc=$(cpu g "$mode")
    cpu_ratio=$(awk -v s="$tc" -v g="$gc" 'BEGIN { if (g < 0.01) g = 0.01; printf "%.2f", s / g }')
    th=$(sed -n 's/^Found \([0-9]*\) total matches.*/\1/p' "$work/trawl.$mode.out")
    gh=$(wc -l <"$work/grep.$mode.out")
    printf '%-9s %-5s %8s %7s %6s %9s %8s %7s %9s %9s %8s\n' "$name" "$mode" "$search" "$g" "$ratio" \
      "$tc" "$gc" "$cpu_ratio" "$th" "$gh" "$(peak t "$mode")"
    [[ "$th" == "$gh" ]] || { echo "hit counts differ on $name in mode $mode" >&2; status=1; }
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
