#!/usr/bin/env bash
# Makes, once per machine, the Debian 13 tree whose Wine 10 runs the end-to-end suite beside the
# system's Wine 8: debootstrap from the Debian archive this machine's apt sources name, then the
# packages of wine10-common.sh installed inside. A ready tree is left alone (a second run returns
# at once); parallel runs wait for the one that makes it. It needs root and the archive: when
# either is missing it says why on stderr, writes the same line into --reason-file, and fails, so
# that the Wine 10 tests are reported as skipped with that reason.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine10-common.sh"

reason_file=
[ "${1:-}" = --reason-file ] && reason_file=$2

unavailable() {
  echo "Wine 10 tree unavailable: $*" >&2
  [ -n "$reason_file" ] && { mkdir -p "$(dirname "$reason_file")"; echo "$*" >"$reason_file"; }
  exit 1
}

if wine10_tree_ready; then
  [ -n "$reason_file" ] && rm -f "$reason_file"
  exit 0
fi
[ "$(id -u)" -eq 0 ] || unavailable "making it needs root (debootstrap, chroot, mounts); this is uid $(id -u)"
command -v debootstrap >/dev/null || unavailable "debootstrap is not installed"
# The Debian archive itself (not the security or updates suites) of the host's apt sources.
archive=$(apt-get indextargets --format '$(BASE_URI)' 'Label: Debian' 'Created-By: Packages' 2>/dev/null |
          sed -n 's#/dists/[^/]*/$##p' | head -n1)
[ -n "$archive" ] || unavailable "the apt sources name no Debian archive (run apt-get update?)"

mkdir -p "$wine10_cache" || unavailable "cannot create $wine10_cache"
exec 9>"$wine10_cache/make.lock"
flock 9
wine10_tree_ready && { [ -n "$reason_file" ] && rm -f "$reason_file"; exit 0; }  # made while this run waited

building="$wine10_tree.building"
rm -rf "$building"
log="$wine10_cache/make.log"
echo "Making the Wine 10 tree $wine10_tree from $archive (about a minute; log: $log)"
# In a mount namespace of its own: whatever debootstrap and apt mount inside vanishes with it,
# even when the build is killed.
if ! unshare --mount --propagation private -- bash -euo pipefail -c '
    tree=$1 suite=$2 archive=$3; shift 3
    debootstrap --variant=minbase "$suite" "$tree" "$archive"
    mount -t proc proc "$tree/proc"
    mount --rbind /dev "$tree/dev"
    chroot "$tree" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    chroot "$tree" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"
    chroot "$tree" apt-get clean
  ' make-tree "$building" "$wine10_suite" "$archive" "${wine10_packages[@]}" >"$log" 2>&1; then
  rm -rf "$building"
  unavailable "debootstrap or apt failed (last lines of $log: $(tail -n 3 "$log" | tr '\n' ' '))"
fi
echo "$wine10_recipe" >"$building/${wine10_ready##*/}"
rm -rf "$wine10_tree"
mv "$building" "$wine10_tree"
# Trees of an earlier package list go once no run uses them (a run holds its tree's lock).
for old in "$wine10_cache"/wine10-*; do
  [ -d "$old" ] && [ "$old" != "$wine10_tree" ] || continue
  case "$old" in *.building) continue ;; esac
  ( flock -n -x 7 && rm -rf "$old" "$old.lock" ) 7>"$old.lock" || true
done
[ -n "$reason_file" ] && rm -f "$reason_file"
echo "Wine 10 tree ready: $("$here/wine10-run.sh" wine --version 2>/dev/null || echo '?')"
