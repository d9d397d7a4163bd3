#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: installs what is missing, then configures and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 2)"

bash "$ROOT/scripts/deps.sh"

# build_tree DIR [cmake args...]: configure (first time) and build one tree.
build_tree() {
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" -j "$JOBS"
}

build_normal() {
  CC=gcc CXX=g++ build_tree "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
}

build_sanitized() {
  CC=clang CXX=clang++ build_tree "$ROOT/build-san" -DCMAKE_BUILD_TYPE=Debug -DPV_FUZZ=ON -DPV_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
}
