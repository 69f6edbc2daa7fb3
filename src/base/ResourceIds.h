#pragma once
// Resource ids shared by the .rc files and the code: dialogs, controls, menus,
// commands, icons, bitmaps and strings. Plain macros, so windres reads them too.
// Each feature keeps its ids in its own section.

// ---- Program identity
#define IDR_MAINFRAME 128          // menu 128, icon 128, frame resource
#define IDS_LOCALE_CODE 129        // "en" / "ja"
#define IDS_APP_TITLE 57344        // "Vrilo3 SE"


// ---- Configuration
#define IDS_RESET_SETTINGS_FILES 62238  // the reset offer when Shift is held at start
