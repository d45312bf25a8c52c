#!/usr/bin/env bash
# Configures and builds into build/; the program folder is build/program.
# Arguments, when given, name the targets to build (default: everything).
set -euo pipefail
cd "$(dirname "$0")/.."
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f build/CMakeCache.txt ]]; then
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=()
[[ $# -gt 0 ]] && targets=(--target "$@")
cmake --build build -j2 "${targets[@]}"
