#!/usr/bin/env bash
# Formats every C++ source with the repository's .clang-format; with --check only reports the
# files that differ and fails. The form is clang-format 14's: other versions format some
# constructs differently, so the check refuses to run with another one.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
command -v "$format" >/dev/null || format=clang-format
version=$("$format" --version)
case "$version" in
    *"version 14."*) ;;
    *) echo "clang-format 14 is needed (found: $version)" >&2; exit 1 ;;
esac
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    "$format" --dry-run --Werror "${files[@]}"
else
    "$format" -i "${files[@]}"
fi
