#!/usr/bin/env bash
# Builds the program's own code with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and sets every menu item, tool bar button and key going in every state there
# (tests/mainwindow/everycommand). Arguments go to ctest: -R NoDocument runs one state.
# The sanitizer build is not optimised: it compiles much faster, and the run is spent in the
# system's libraries (Qt, the browser engine), which are not instrumented anyway.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f build-asan/CMakeCache.txt ]]; then
  cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG" -DQV_SANITIZE=ON -DQV_BUILD_BENCH=OFF
fi
cmake --build build-asan -j2 --target test_everycommand
cd build-asan
exec ctest -L everycommand --output-on-failure -j2 "$@"
