#!/usr/bin/env bash
# Cross-builds vrilo3.exe with mingw-w64, lays out the portable folder dist/Vrilo3/, packs it as
# dist/Vrilo3-<version>.zip and makes the per-user installer dist/Vrilo3-<version>-installer.exe.
set -euo pipefail
cd "$(dirname "$0")/.."

# Built for size: a resident program's code stays mapped all day, and its hot paths (loading,
# saving, the popup) wait on the system, not on the optimiser.
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build build/windows -j"$(nproc)"
cmake --install build/windows --prefix dist >/dev/null
# The release archive of the portable folder, named by the version.
cmake --build build/windows --target release >/dev/null
cmake --build build/windows --target installer >/dev/null
