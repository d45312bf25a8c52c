#!/usr/bin/env bash
# Starts the editor, and Geany when it is installed, on one private virtual display with a
# window manager, in turn, five times each: with a small page and with a generated 20 MB page.
# Prints the medians of the time until the first window is mapped, of the time until the
# process tree has used no CPU for 0.3 s, and of the tree's resident memory then, with the
# ratios to Geany's.
#
#   bash bench/startup/compare.sh [BUILD_DIR]     (default: build)
#
# Goals: start to idle at most 0.5 x Geany's, the 20 MB page at most 0.3 x, memory at start at
# most 1.5 x. The display has no GPU: OpenGL is Mesa's software renderer, as on virtual machines
# and remote desktops.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
program="$build/program"
[[ -x "$program/quorvel" ]] || { echo "no $program/quorvel (build the program first)" >&2; exit 2; }
for tool in Xvfb openbox xdotool python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (bash scripts/setup.sh installs it)" >&2; exit 2; }
done
rounds=5

work="$(mktemp -d)"
cleanup() {
  [[ -n "${wm:-}" ]] && kill "$wm" 2>/dev/null || true
  [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A program folder of its own, so that settings the runs write do not touch the build's.
mkdir "$work/program"
for entry in "$program"/*; do
  if [[ -d "$entry" ]]; then cp -r "$entry" "$work/program/"; else ln -s "$entry" "$work/program/"; fi
done
pages="$(python3 "$here/../docopen/make_pages.py" "$work/pages")"
printf '<html><head><title>Small</title></head>\n<body>\n<h1>Small page</h1>\n<p>Some text.</p>\n</body></html>\n' \
  >"$pages/small.htm"

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r number <&3
export DISPLAY=":$number"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

# One run per line: mapped_s idle_s rss_mb; prints the medians of the three columns.
medians() {
  local lines=()
  for ((i = 0; i < rounds; i++)); do lines+=("$(python3 "$here/measure.py" "$@")"); done
  printf '%s\n' "${lines[@]}" | python3 -c '
import statistics, sys
rows = [list(map(float, l.split())) for l in sys.stdin if l.strip()]
print(" ".join(f"{statistics.median(c):.3f}" for c in zip(*rows)))'
}

declare -A result
for page in small.htm big20mb.htm; do
  result[quorvel,$page]="$(medians "$work/program/quorvel" "$pages/$page")"
  if command -v geany >/dev/null; then
    mkdir -p "$work/geany"
    result[geany,$page]="$(medians geany --new-instance --no-session --no-plugins -c "$work/geany" "$pages/$page")"
  fi
done

printf '%-12s %-10s %10s %10s %10s\n' page program mapped_s idle_s rss_mb
for page in small.htm big20mb.htm; do
  for who in quorvel geany; do
    [[ -n "${result[$who,$page]:-}" ]] || continue
    read -r m i r <<<"${result[$who,$page]}"
    printf '%-12s %-10s %10s %10s %10s\n' "$page" "$who" "$m" "$i" "$r"
  done
  if [[ -n "${result[geany,$page]:-}" ]]; then
    read -r qm qi qr <<<"${result[quorvel,$page]}"
    read -r gm gi gr <<<"${result[geany,$page]}"
    python3 -c "print(f'{\"$page\":<12} {\"ratio\":<10} {$qm/$gm:10.2f} {$qi/$gi:10.2f} {$qr/$gr:10.2f}')"
  fi
done
