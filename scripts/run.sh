#!/usr/bin/env bash
# Sets everything up, builds and starts the editor on the sample site.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh quorvel trawl programdata

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "To run the editor on a virtual display:  xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi
exec build/program/quorvel "$PWD/examples/site/index.htm" "$@"
