#!/usr/bin/env bash
# Checks that every C++ file follows the repo's .clang-format and names the files that do not.
#   scripts/check-format.sh          check (exit 1 when a file is off)
#   scripts/check-format.sh --fix    rewrite them in place
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
command -v clang-format >/dev/null || { echo "check-format.sh: clang-format is not installed" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
report=$(clang-format --dry-run "${files[@]}" 2>&1 || true)
if [ -n "$report" ]; then
    echo "check-format.sh: not formatted as .clang-format says (scripts/check-format.sh --fix mends them):" >&2
    printf '%s\n' "$report" | grep -oE '^[^: ]+:[0-9]+:[0-9]+: (warning|error)' | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
    exit 1
fi
