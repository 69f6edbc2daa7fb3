#!/usr/bin/env bash
# Formats every C and C++ source of the repository with .clang-format, in place.
#   scripts/format.sh            format the tree
#   scripts/format.sh --check    change nothing; name the files that differ and fail if any does
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c')
if [ "${1:-}" = "--check" ]; then
  mapfile -t differ < <(printf '%s\n' "${files[@]}" |
    xargs -P "$(nproc)" -I{} sh -c 'clang-format --style=file "$1" | cmp -s - "$1" || echo "$1"' _ {} | sort)
  if [ ${#differ[@]} -gt 0 ]; then
    printf 'format: not as .clang-format says (scripts/format.sh formats them):\n' >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files as .clang-format says"
else
  printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 16 clang-format --style=file -i
fi
