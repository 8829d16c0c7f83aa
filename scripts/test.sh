#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest (add --sanitize for the
# AddressSanitizer and UndefinedBehaviorSanitizer build). Fails when no test ran.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh "$@"
dir=build
[ "${1:-}" = "--sanitize" ] && dir=build-sanitize
export QT_QPA_PLATFORM=offscreen
if [ "${1:-}" = "--sanitize" ]; then
    # Qt and fontconfig keep some allocations for the life of the process.
    export ASAN_OPTIONS=detect_leaks=0
fi
ctest --test-dir "$dir" --output-on-failure --no-tests=error -j2
