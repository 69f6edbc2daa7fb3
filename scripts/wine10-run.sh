#!/usr/bin/env bash
# Runs a command inside the Wine 10 tree (wine10-tree.sh makes it): wine10-run.sh python3 test_x.py.
# Each run gets a mount namespace of its own, with /proc, /dev (and /dev/shm), a private /tmp and
# the clone's folders mounted at their own paths, so that paths mean the same inside and out.
# The mounts exist only in that namespace: they vanish with its last process, however it ends,
# and runs of two clones at once never see each other's. Exit code 77 (ctest's "skipped") with the
# reason when the tree is not there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine10-common.sh"

if [ "${1:-}" != --inside ]; then
  if ! wine10_tree_ready; then
    reason="the tree $wine10_tree is not made (scripts/wine10-tree.sh makes it)"
    reason_file=${V3_E2E_STATE:+$V3_E2E_STATE/wine10-unavailable.txt}
    [ -n "$reason_file" ] && [ -f "$reason_file" ] && reason=$(cat "$reason_file")
    echo "skipped: Wine 10 unavailable: $reason"
    exit 77
  fi
  [ "$(id -u)" -eq 0 ] || { echo "skipped: Wine 10 unavailable: running in its tree needs root"; exit 77; }
  # By hand, the end-to-end harness keeps its Wine 10 prefixes apart from Wine 8's, as under ctest.
  export V3_E2E_STATE=${V3_E2E_STATE:-$(dirname "$here")/build/native/e2e-wine10}
  # Held (shared) while the run lasts: wine10-tree.sh removes an outdated tree only when no run
  # holds it.
  exec 8>"$wine10_tree.lock"
  flock -s 8
  exec unshare --mount --propagation private -- "$0" --inside "$@"
fi
shift

# The folders the command reads and writes: the clone, and the build's folders where ctest put
# them elsewhere. One that lies inside another mounted one is already there.
binds=()
for dir in "$(dirname "$here")" "${V3_E2E_DIST:-}" "${V3_E2E_STATE:-}" "$PWD"; do
  [ -n "$dir" ] || continue
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd -P)
  covered=
  for bound in "${binds[@]}"; do
    case "$dir/" in "$bound"/*) covered=1 ;; esac
  done
  [ -n "$covered" ] || binds+=("$dir")
done

mount -t proc proc "$wine10_tree/proc"
mount --rbind /dev "$wine10_tree/dev"
mount --rbind /sys "$wine10_tree/sys"  # Wine reads the processors there
# Its own /tmp: the wineservers' sockets and the X servers' lock files of this run alone. X's
# abstract sockets are shared with the host all the same; Xvfb skips a display number whose
# socket is taken.
mount -t tmpfs -o mode=1777 tmpfs "$wine10_tree/tmp"
for dir in "${binds[@]}"; do
  mkdir -p "$wine10_tree$dir"
  mount --bind "$dir" "$wine10_tree$dir"
done
exec chroot "$wine10_tree" /usr/bin/env --chdir="$PWD" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  "$@"
