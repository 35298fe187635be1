#!/usr/bin/env bash
# Formats every C++ source git tracks or would track (new files too) with the repository's
# .clang-format; with --check, changes nothing and fails naming each file that differs (CI runs
# it so).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is not installed (Debian: apt-get install --no-install-recommends clang-format)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.hpp' '*.h' '*.cc')
if [ "${1:-}" = "--check" ]; then
  report=$(mktemp)
  trap 'rm -f "$report"' EXIT
  if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
    grep -o '^[^:]*:[0-9]*:[0-9]*: error' "$report" | cut -d: -f1 | sort -u |
      sed 's/^/format: differs from .clang-format: /' >&2
    echo "format: run 'bash scripts/format.sh' to format them" >&2
    exit 1
  fi
  echo "format: all ${#files[@]} sources follow .clang-format"
else
  clang-format -i "${files[@]}"
fi
