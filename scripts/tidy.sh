#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the portable code (src/base, src/platform,
# src/core and the plug-ins' formats), as the native build compiles it. By default only the
# files this branch changed since it left main (on main itself: those of the last commit), so
# that ./test stays quick; --all checks every file; or name the files.
#   scripts/tidy.sh [--all | FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/native
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no $build/compile_commands.json; configure the native build first (./test does)" >&2
  exit 1
fi

portable='^(src/(base|platform|core)|plugins)/.*\.(cpp|c)$'
if [ "${1:-}" = "--all" ]; then
  mapfile -t candidates < <(git ls-files | grep -E "$portable" || true)
elif [ $# -gt 0 ]; then
  candidates=("$@")
else
  base=$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)
  [ "$base" = "$(git rev-parse HEAD)" ] && base=$(git rev-parse --verify -q HEAD~1 || echo "$base")
  # A changed header is checked through the source file beside it.
  mapfile -t candidates < <({ git diff --name-only "$base" --; git ls-files --others --exclude-standard; } |
    sed -E 's/\.h$/.cpp/' | grep -E "$portable" | sort -u || true)
fi

# Only what the native build compiles has a command line to check it with.
files=()
for f in "${candidates[@]}"; do
  [ -f "$f" ] && grep -qF "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && files+=("$f")
done
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy: no portable source file to check"
  exit 0
fi
echo "tidy: checking ${#files[@]} file(s)"
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)
