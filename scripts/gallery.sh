#!/usr/bin/env bash
# Pictures every window, dialog, tool bar and menu of the editor into build/gallery/, with
# build/gallery/index.html showing them all. The editor runs on a private X display of its own
# with a real window manager, so the pictures show what a user sees, window frames included.
# Arguments, when given, name the only pictures to take (for instance: dialog-about menu-file).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh
bash scripts/build.sh qvgallery programdata

out=$root/build/gallery
mkdir -p "$out"
if [[ $# -eq 0 ]]; then
  rm -f "$out"/*.png "$out"/index.html
fi

work=$(mktemp -d)
xvfb_pid='' wm_pid=''
stop() {
  [[ -n "$1" ]] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  stop "$wm_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -wr -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# Openbox runs its start-up command once it manages the screen.
openbox --sm-disable --startup "touch '$work/wm-ready'" >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  [[ -e "$work/wm-ready" ]] && break
  sleep 0.1
done
[[ -e "$work/wm-ready" ]] || { echo "openbox did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_LOGGING_RULES="qt.webenginecontext.info=false${QT_LOGGING_RULES:+;$QT_LOGGING_RULES}"
# The preview's browser engine refuses to start its sandbox as root.
[[ $(id -u) -eq 0 ]] && export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"

"$root/build/tests/gallery/qvgallery" --program "$root/build/program" --site "$root/examples/site" \
  --out "$out" "$@"
echo "Open $out/index.html"
