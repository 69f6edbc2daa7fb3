#!/usr/bin/env bash
# Links the CJK font to the Windows UI fonts of the Wine prefix in $WINEPREFIX, and to the
# Linux fonts Wine falls back to for a font it lacks, as Windows does by itself: Japanese
# text then renders in any session language instead of as empty boxes. Wine reads these
# SystemLink values when a program starts.
set -euo pipefail
link='NotoSansCJK-Regular.ttc,Noto Sans CJK JP'
key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
for face in 'Tahoma' 'Tahoma Bold' 'MS Shell Dlg' 'MS Shell Dlg 2' 'Microsoft Sans Serif' 'Segoe UI' \
            'Arial' 'Times New Roman' 'Courier New' 'Lucida Sans Unicode' \
            'DejaVu Sans' 'DejaVu Serif' 'DejaVu Sans Mono'; do
  wine reg add "$key" /v "$face" /t REG_MULTI_SZ /d "$link" /f </dev/null >/dev/null 2>&1
done
