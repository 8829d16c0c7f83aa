#!/usr/bin/env bash
# Sets up, builds and starts one of the programs: kabrimet (default), quendrafel or pelisort.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-kabrimet}"
case "$program" in kabrimet|quendrafel|pelisort) ;; *) echo "unknown program: $program" >&2; exit 2 ;; esac
./scripts/setup.sh
./scripts/build.sh
exec "./build/$program"
