#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest. With --sanitize the same tests run in the
# AddressSanitizer and UndefinedBehaviorSanitizer build, leak detection on; with --thread the
# core tests (labelled "core") run in the ThreadSanitizer build. Fails when no test ran.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh "$@"
dir=build
select=()
export QT_QPA_PLATFORM=offscreen
case "${1:-}" in
    --sanitize)
        dir=build-sanitize
        # Leaks are errors; the suppressions name only allocations that Qt and fontconfig keep
        # for the life of the process.
        export ASAN_OPTIONS=detect_leaks=1
        export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
        ;;
    --thread)
        dir=build-thread
        export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
        select=(-L core)
        ;;
esac
ctest --test-dir "$dir" --output-on-failure --no-tests=error -j2 "${select[@]}"
