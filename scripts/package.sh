#!/usr/bin/env bash
# Builds the Debian package of the three programs (installed under /usr) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
extra=()
if command -v ccache >/dev/null; then extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build -DCMAKE_INSTALL_PREFIX=/usr "${extra[@]}" >/dev/null
cmake --build build -j"$(nproc)" --target kabrimet quendrafel pelisort help_documents
(cd build && cpack -G DEB)
ls build/*.deb
