#!/usr/bin/env bash
# Configures and builds into build/ (or build-sanitize/ with --sanitize: AddressSanitizer and
# UndefinedBehaviorSanitizer; or build-thread/ with --thread: ThreadSanitizer, core tests only,
# since Qt is not built for it). LOTTO_WERROR=ON in the environment turns warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
extra=(-DLOTTO_WERROR="${LOTTO_WERROR:-OFF}")
targets=()
case "${1:-}" in
    --sanitize)
        dir=build-sanitize
        extra+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOTTO_SANITIZE=ON -DLOTTO_BUILD_BENCH=OFF)
        ;;
    --thread)
        dir=build-thread
        extra+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOTTO_THREAD_SANITIZE=ON -DLOTTO_BUILD_BENCH=OFF)
        targets=(--target core_tests)
        ;;
esac
if command -v ccache >/dev/null; then extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$dir" "${extra[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
