# Sourced by wine10-tree.sh and wine10-run.sh: where the Debian 13 tree that holds Wine 10 lives.
# It is kept outside any clone, one per machine, named after what it is made of, so that every
# clone and every run shares it and a change of the package list makes a new one.
wine10_suite=trixie
# What the end-to-end harness calls inside the tree: Wine, the X server and its tools, screenshots
# and pixel reads, the CJK font, Python, localedef's locale sources for Japanese sessions, and the
# sync engine of the synced data file's test.
wine10_packages=(wine wine64 xvfb xdotool x11-utils imagemagick fonts-noto-cjk python3 locales syncthing)
wine10_cache=${V3_WINE10_CACHE:-/var/cache/vrilo3-e2e}
wine10_recipe="$wine10_suite minbase ${wine10_packages[*]}"
wine10_tree="$wine10_cache/wine10-$(printf '%s' "$wine10_recipe" | sha256sum | cut -c1-12)"
wine10_ready="$wine10_tree/.vrilo3-tree-ready"
# True when the tree is made, of this recipe.
wine10_tree_ready() { [ -f "$wine10_ready" ] && [ "$(cat "$wine10_ready")" = "$wine10_recipe" ]; }
