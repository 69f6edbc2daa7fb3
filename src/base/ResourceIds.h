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
#define IDS_CONFIG_FILE_MOVED_ASIDE 62420  // a settings/state file that could not be read, kept under another name
#define IDS_CONFIG_FILE_LEFT_ALONE 62421   // ... that could not be read nor moved: left unchanged, not written

// ---- Data tree and data files
#define IDS_SAVE_FAILED 62204           // "Could not save data to file. ..."
#define IDS_UNKNOWN_FORMAT 62206        // "Unknown format."
#define IDS_EXPORT_FAILED 62207         // "Could not export data to file. ..."
#define IDS_NO_PLUGIN_FOR_WRITING 62210 // "No plugin for writing."
#define IDS_NO_PLUGIN_FOR_READING 62211 // "No plugin for reading."
#define IDS_PLUGIN_FILTER_NAME 62226    // "%s Data Files (*.%s)"
#define IDS_PLUGIN_FILTER_PATTERN 62227 // "*.%s"
#define IDS_NATIVE_FILTER_NAME 62228    // "Vrilo3 Data Files (*.v3d)"
#define IDS_NATIVE_FILTER_PATTERN 62229 // "*.v3d"
#define IDS_IMPORTED_FOLDER 62260       // "Imported"

// ---- History folders
#define IDS_ARCHIVED_HISTORY 62282  // title of the archive folders inside a history folder

// ---- Macro expansion
#define IDS_PLUGIN_FUNCTION_MISSING 62202  // "Can't get function address."
#define IDS_PLUGIN_NOT_FOUND 62203         // "%s not found."
#define IDS_NO_MACRO_PLUGIN 62212          // "No plugin to replace text."

// ---- Paste engine
#define IDS_PASTE_TARGET_ELEVATED 62400  // the target runs with higher rights: text left on the clipboard
