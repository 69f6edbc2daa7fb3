#!/usr/bin/env bash
# Prints, in one run, the end-to-end figures under Wine beside their floors: popup latency
# (held and tapped keys, 200 and 10,000 items, against a bare popup program), start to
# "Exit(&X)" with 100,000 records (three shapes, against 10 records) and the first popup after
# the start (three shapes, against the bare popup program), private memory after one popup
# (10,000 and 100,000 items, three shapes each, against the bare popup program) and the time from
# the popup's close to idle with 100,000 items (nothing changed, one folder opened or closed,
# against the bare popup program).
#   bench/e2e_figures.sh        (after scripts/build-windows.sh)
set -euo pipefail
cd "$(dirname "$0")"
python3 -c '
import sys
sys.argv[0] = "e2e_figures"  # names the evidence folder
import close_idle, large_tree, memory, popup_latency
for figures in (popup_latency, large_tree, memory, close_idle):
    print("\n".join(figures.run()), flush=True)
'
