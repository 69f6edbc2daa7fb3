; The per-user installer of Vrilo3 SE: no administrator rights, installed into the user's own
; programs folder, with a Start-menu shortcut and an entry in the installed-programs list.
; packaging/make_installer.py runs makensis with VERSION, SOURCE (the portable folder), ICON,
; FILE_LIST (the uninstaller's list of shipped files) and OUTFILE.
; The settings, the state and the data stay in the user's profile (%APPDATA%\Vrilo3), so an upgrade
; keeps them and only an uninstall that the user confirms removes them.

Unicode true
; 64-bit stub: the program is 64-bit, and a 64-bit-only system cannot start a 32-bit installer.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "Vrilo3 SE"
!define PUBLISHER "Vrilo3 SE developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The program's single-instance mutex and its sign-in entry's value name.
!define INSTANCE_MUTEX "Vrilo3"
!define RUN_VALUE "Vrilo3 SE"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\vrilo3.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString RUNNING ${LANG_ENGLISH} "${PRODUCT} is running. Choose $\"Exit(X)$\" in its notification-area icon's menu, then choose Retry."
LangString RUNNING ${LANG_JAPANESE} "${PRODUCT} が動作中です。通知領域のアイコンのメニューで「終了(X)」を選んでから、[再試行] を選んでください。"
LangString REMOVE_DATA ${LANG_ENGLISH} "Also remove your settings, data and backups in $APPDATA\Vrilo3?$\r$\n$\r$\nData files you keep in other folders are left alone."
LangString REMOVE_DATA ${LANG_JAPANESE} "$APPDATA\Vrilo3 にある設定、データとバックアップも削除しますか?$\r$\n$\r$\n他のフォルダーに置いたデータファイルは削除されません。"

; Files of a running copy cannot be replaced; the user closes it (a silent run gives up with an
; error code instead of waiting for an answer nobody can give).
!macro WaitUntilNotRunning
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${INSTANCE_MUTEX}") p .r0'
    ${If} $0 P= 0
      ${Break}
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RUNNING)" /SD IDCANCEL IDRETRY +3
    SetErrorLevel 2
    Quit
  ${Loop}
!macroend

Function .onInit
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Section "Install"
  !insertmacro WaitUntilNotRunning
  SetOutPath "$INSTDIR"
  ; An upgrade overwrites the program's own files; plug-ins the user added stay.
  File /r /x FORCE_INTO_PORTABLE_MODE "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext current
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\vrilo3.exe" "" "$INSTDIR\vrilo3.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vrilo3.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "Uninstall"
  !insertmacro WaitUntilNotRunning
  ; The shipped files by name (listed by the build from the portable folder): a plug-in the user
  ; put beside ours is not ours to delete, and a folder that still holds one stays.
  !include "${FILE_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; The sign-in entry goes only when it starts this copy; a portable copy's entry is its own.
  ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
  ${If} $0 == '"$INSTDIR\vrilo3.exe"'
    DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; The user's own data is kept unless the user says otherwise; a silent uninstall keeps it.
  ${If} ${FileExists} "$APPDATA\Vrilo3\*.*"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(REMOVE_DATA)" /SD IDNO IDNO +2
    RMDir /r "$APPDATA\Vrilo3"
  ${EndIf}
SectionEnd
