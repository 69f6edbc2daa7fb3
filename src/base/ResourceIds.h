#pragma once
// Resource ids shared by the .rc files and the code: dialogs, controls, menus,
// commands, icons, bitmaps and strings. Plain macros, so windres reads them too.
// Each feature keeps its ids in its own section.

// ---- Program identity
#define IDR_MAINFRAME 128          // menu 128, icon 128, frame resource
#define IDS_LOCALE_CODE 129        // "en" / "ja"
#define IDS_APP_TITLE 57344        // "Vrilo3 SE"

// ---- Start and end
#define IDB_ITEM_IMAGES 134             // item images of the tree, 22 in pairs
#define IDD_FIRST_START 196             // "Preparing Data Files"
#define IDC_FIRST_START_CREATE 1037     // "Create"
#define IDC_FIRST_START_OPEN 1038       // "Open Existing File"
#define IDC_FIRST_START_QUIT 1039       // "Quit"
#define IDS_DATA_FILE_SET 62218         // "A data file has been successfully set. ..."
#define IDS_NEW_DATA_FILE_SET 62219     // "A new data file has been successfully set up. ..."
#define IDS_EXPORT_TITLE 62329          // "Export Data to File": the save dialog's title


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

// ---- Data plug-ins (the reasons a plug-in's file is not loaded)
#define IDS_PLUGIN_READ_FAILED 62470       // "The data plug-in \"%s\" could not read the file:\n%s"
#define IDS_PLUGIN_TREE_REFUSED 62471      // "... returned data that breaks the tree ...\n%s"
#define IDS_PLUGIN_TREE_LAYOUT 62472       // the list is of a form this program does not know
#define IDS_PLUGIN_TREE_KIND 62473         // record %d: kind %d
#define IDS_PLUGIN_TREE_DUPLICATE_ID 62474 // two records with the id %d
#define IDS_PLUGIN_TREE_UNKNOWN_PARENT 62475  // record %d inside %d, which is not in the file
#define IDS_PLUGIN_TREE_PARENT_NOT_FOLDER 62476  // record %d inside %d, which is not a folder
#define IDS_PLUGIN_TREE_LOOP 62477         // records inside each other
#define IDS_PLUGIN_TREE_TEXT_TOO_LONG 62478  // a text of record %d over %d characters

// ---- History folders
#define IDS_ARCHIVED_HISTORY 62282  // title of the archive folders inside a history folder

// ---- Macro expansion
#define IDS_PLUGIN_FUNCTION_MISSING 62202  // "Can't get function address."
#define IDS_PLUGIN_NOT_FOUND 62203         // "%s not found."
#define IDS_NO_MACRO_PLUGIN 62212          // "No plugin to replace text."

// ---- Paste engine
#define IDS_PASTE_TARGET_ELEVATED 62400  // the target runs with higher rights: text left on the clipboard

// ---- Notification-area icon and its menu (menu IDR_MAINFRAME)
#define IDI_NORMAL 192                    // the icon while stock mode is off
#define IDI_STOCK 193                     // the icon while stock mode is on
#define ID_EXIT 32771                     // "Exit(&X)"
#define ID_SETTINGS 32772                 // "Settings..."
#define ID_ABOUT 32773                    // "About Vrilo3 SE(&V)"
#define ID_SWITCH_STOCK_MODE 32774        // "Switch Stock Mode(&R)"
#define ID_EXPORT_WHOLE_DATA 32775        // "Export Whole Data..."
#define ID_REBUILD_TREE_VIEW 32781        // "Rebuild Data Tree View"
#define ID_ADD_NEW_DATA 32797             // "Add New Data(&N)..."
#define ID_HELP_WIKI 32818                // "Wiki(&W)"
#define ID_HELP_ISSUES 32819              // "Issues(&I)"
#define ID_HELP_DISCUSSIONS 32821         // "Discussions(&D)"
#define ID_SWITCH_DATA_FILE 32825         // "Switch Data File..."

// ---- Popup tree window
#define IDD_POPUP_TREE 130  // the popup's dialog template
#define IDC_POPUP_TREE 1000 // its tree control
#define IDR_POPUP_CONTEXT 136  // the popup's context menu
#define IDS_TIP_NAME 62430       // "Name: "
#define IDS_TIP_OPTIONS 62431    // "Optional Properties"
#define IDS_TIP_CREATED 62432    // "Created: "
#define IDS_TIP_MODIFIED 62433   // "Modified: "

// ---- The popup's context menu (menu IDR_POPUP_CONTEXT)
#define ID_POPUP_EDIT 38000
#define ID_POPUP_DELETE 38001
#define ID_POPUP_RENAME 38002
#define ID_POPUP_MAKE_ONETIME 38003
#define ID_POPUP_MAKE_PERMANENT 38004
#define ID_POPUP_EMPTY_FOLDER 38005
#define ID_POPUP_NEW_DATA 38006
#define ID_POPUP_NEW_FOLDER 38007
#define ID_POPUP_RESELECT_ICONS 38008
#define ID_POPUP_DELETE_ONETIME 38009
#define ID_POPUP_ALL_PERMANENT 38010
#define ID_POPUP_COLLAPSE_ALL 38011
#define ID_POPUP_FIND 38012
#define ID_POPUP_SELECT_MULTIPLE 38013
#define ID_POPUP_COPY_ITEM 38014
#define ID_POPUP_PASTE_COPIED_ITEM 38015
#define ID_POPUP_IMPORT 38016
#define ID_POPUP_EXPORT 38017
#define ID_POPUP_SETTINGS 38018
#define ID_POPUP_ICON_REGULAR 38019   // "Switch Icon" entries, 38019 .. 38026
#define ID_POPUP_ICON_DATETIME 38020
#define ID_POPUP_ICON_SHELL 38021
#define ID_POPUP_ICON_OPEN 38022
#define ID_POPUP_ICON_SELECTION 38023
#define ID_POPUP_ICON_CLIPBOARD 38024
#define ID_POPUP_ICON_PLUGIN 38025
#define ID_POPUP_ICON_KEYS 38026

// ---- The popup's commands: questions and reports
#define IDS_DELETE_ITEM 62201            // "Delete \"%s\" ?"
#define IDS_RESELECT_ICONS 62205         // "Want to automatically select icons for all items?"
#define IDS_NOT_INTO_DESCENDANTS 62213   // "It cannot be copied to its descendants."
#define IDS_DELETE_FULL_FOLDER 62214     // "The folder is not empty. ..."
#define IDS_IMPORTED_COUNT 62215         // "Imported %d items."
#define IDS_EMPTY_FOLDER 62216           // "All data in the folder will be lost. Are you sure?"
#define IDS_COPY_SUFFIX 62280            // " - Copy"
#define IDS_NEW_FOLDER 62281             // "New folder"

// ---- Edit dialog
#define IDD_EDIT 137
#define IDC_EDIT_DATA 1008
#define IDC_EDIT_OPTIONS 1009
#define IDC_EDIT_KIND 1019
#define IDC_EDIT_ICON 1020
#define IDC_EDIT_NAME 1039
#define IDC_EDIT_SNIPPETS 1048
#define IDC_EDIT_OPTION_TEMPLATES 1049
#define IDC_EDIT_KIND_LABEL 1070
#define IDC_EDIT_ICON_LABEL 1072
#define IDC_EDIT_NAME_LABEL 1073
#define IDC_EDIT_OPTIONS_GROUP 1074
#define IDC_EDIT_FILE_PATH 57638
#define IDS_BOTH_EMPTY 62209             // "Both name and data are empty."
#define IDS_NAME_REQUIRED 62217          // "Name cannot be empty."
#define IDS_ALL_FILES_FILTER 62225       // "All Files (*.*)|*.*||"
#define IDS_EDIT_ITEM 62236              // "Edit Item"
#define IDS_ADD_ITEM 62237               // "Add Item"
#define IDS_KIND_PERMANENT 62325         // "Permanent Data"
#define IDS_KIND_ONETIME 62326           // "One-Time Data"
#define IDS_KIND_FOLDER 62327            // "Regular Folder"
#define IDS_KIND_HISTORY 62328           // "History Folder"
#define IDS_ICON_AUTO 62450              // "(Auto)", then the icon kinds 0 .. 7 in order
#define IDS_ICON_REGULAR 62451
#define IDS_ICON_DATETIME 62452
#define IDS_ICON_SHELL 62453
#define IDS_ICON_RELATE 62454
#define IDS_ICON_SELECTION 62455
#define IDS_ICON_CLIPBOARD 62456
#define IDS_ICON_PLUGIN 62457
#define IDS_ICON_KEYPRESS 62458

// ---- Keeping the data file safe: damaged files, backups, changes by other programs
#define IDS_DATA_FILE_DAMAGED 62560           // read in part; how many records; where the copy is
#define IDS_DATA_FILE_DAMAGED_NOT_KEPT 62561  // read in part and not copied: left unwritten
#define IDS_DATA_FILE_MISSING 62562           // the data file of the state is not there
#define IDS_OPEN_NEWEST_BACKUP 62563          // appended: open the newest backup instead?
#define IDS_DATA_FILE_CONFLICT 62564          // changed by another program; where ours went
