#!/usr/bin/env bash
# Builds the program and starts it. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRUX_TESTS=OFF >/dev/null
cmake --build build/release --target druxw
# The desktop entry and the document file types, for the current user.
scripts/install-file-types.sh --exec "$PWD/build/release/druxw" >/dev/null 2>&1 || true
exec build/release/druxw "$@"
