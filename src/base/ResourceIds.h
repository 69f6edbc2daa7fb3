#pragma once
// Resource ids shared by the .rc files and the code: dialogs, controls, menus,
// commands, icons, bitmaps and strings. Plain macros, so windres reads them too.
// Each feature keeps its ids in its own section.

// ---- Program identity
#define IDR_MAINFRAME 128    // menu 128, icon 128, frame resource
#define IDS_LOCALE_CODE 129  // "en" / "ja"
#define IDS_APP_TITLE 57344  // "Vrilo3 SE"

// ---- Start and end
#define IDB_ITEM_IMAGES 134          // item images of the tree, 22 in pairs
#define IDD_FIRST_START 196          // "Preparing Data Files"
#define IDC_FIRST_START_CREATE 1037  // "Create"
#define IDC_FIRST_START_OPEN 1038    // "Open Existing File"
#define IDC_FIRST_START_QUIT 1039    // "Quit"
#define IDS_DATA_FILE_SET 62218      // "A data file has been successfully set. ..."
#define IDS_NEW_DATA_FILE_SET 62219  // "A new data file has been successfully set up. ..."
#define IDS_EXPORT_TITLE 62329       // "Export Data to File": the save dialog's title


// ---- Configuration
#define IDS_RESET_SETTINGS_FILES 62238     // the reset offer when Shift is held at start
#define IDS_CONFIG_FILE_MOVED_ASIDE 62420  // a settings/state file that could not be read, kept under another name
#define IDS_CONFIG_FILE_LEFT_ALONE 62421   // ... that could not be read nor moved: left unchanged, not written

// ---- Data tree and data files
#define IDS_SAVE_FAILED 62204            // "Could not save data to file. ..."
#define IDS_UNKNOWN_FORMAT 62206         // "Unknown format."
#define IDS_EXPORT_FAILED 62207          // "Could not export data to file. ..."
#define IDS_NO_PLUGIN_FOR_WRITING 62210  // "No plugin for writing."
#define IDS_NO_PLUGIN_FOR_READING 62211  // "No plugin for reading."
#define IDS_PLUGIN_FILTER_NAME 62226     // "%s Data Files (*.%s)"
#define IDS_PLUGIN_FILTER_PATTERN 62227  // "*.%s"
#define IDS_NATIVE_FILTER_NAME 62228     // "Vrilo3 Data Files (*.v3d)"
#define IDS_NATIVE_FILTER_PATTERN 62229  // "*.v3d"
#define IDS_ALL_FILES_FILTER_NAME 62800  // "All Files (*.*)", last in the open dialogs' file types
#define IDS_IMPORTED_FOLDER 62260        // "Imported"

// ---- Data plug-ins (the reasons a plug-in's file is not loaded)
#define IDS_PLUGIN_READ_FAILED 62470             // "The data plug-in \"%s\" could not read the file:\n%s"
#define IDS_PLUGIN_TREE_REFUSED 62471            // "... returned data that breaks the tree ...\n%s"
#define IDS_PLUGIN_TREE_LAYOUT 62472             // the list is of a form this program does not know
#define IDS_PLUGIN_TREE_KIND 62473               // record %d: kind %d
#define IDS_PLUGIN_TREE_DUPLICATE_ID 62474       // two records with the id %d
#define IDS_PLUGIN_TREE_UNKNOWN_PARENT 62475     // record %d inside %d, which is not in the file
#define IDS_PLUGIN_TREE_PARENT_NOT_FOLDER 62476  // record %d inside %d, which is not a folder
#define IDS_PLUGIN_TREE_LOOP 62477               // records inside each other
#define IDS_PLUGIN_TREE_TEXT_TOO_LONG 62478      // a text of record %d over %d characters
#define IDS_PLUGIN_TREE_TOO_DEEP 62487           // record %d inside more than %d nested folders
#define IDS_DATA_FILE_TOO_DEEP 62488             // the native file "%s" nests folders more than %d deep
#define IDS_IMPORT_TOO_DEEP 62489                // imported here, folders would nest more than %d deep
#define IDS_TOO_DEEP_HERE 62618                  // pasted, dropped or copied here, folders would nest more than %d deep
#define IDS_PLUGIN_CRASHED 62484                 // the plug-in failed inside (code); the file; nothing taken
#define IDS_PLUGIN_TIMED_OUT 62485               // the plug-in did not finish in %d seconds; stopped
#define IDS_PLUGIN_HOST_MISSING 62486            // the plug-in host program cannot be started

// ---- History folders
#define IDS_ARCHIVED_HISTORY 62282  // title of the archive folders inside a history folder

// ---- Macro expansion
#define IDS_PLUGIN_FUNCTION_MISSING 62202  // "Can't get function address."
#define IDS_PLUGIN_NOT_FOUND 62203         // "%s not found."
#define IDS_NO_MACRO_PLUGIN 62212          // "No plugin to replace text."

// ---- Paste engine
#define IDS_PASTE_TARGET_ELEVATED 62400  // the target runs with higher rights: text left on the clipboard
#define IDS_DIRECT_COPY_PRIVATE 62405    // a direct copy marked private by its program: keep it in the data file?

// ---- Notification-area icon and its menu (menu IDR_MAINFRAME)
#define IDI_NORMAL 192              // the icon while stock mode is off
#define IDI_STOCK 193               // the icon while stock mode is on
#define ID_EXIT 32771               // "Exit(&X)"
#define ID_SETTINGS 32772           // "Settings..."
#define ID_ABOUT 32773              // "About Vrilo3 SE(&V)"
#define ID_SWITCH_STOCK_MODE 32774  // "Switch Stock Mode(&R)"
#define ID_EXPORT_WHOLE_DATA 32775  // "Export Whole Data..."
#define ID_REBUILD_TREE_VIEW 32781  // "Rebuild Data Tree View"
#define ID_ADD_NEW_DATA 32797       // "Add New Data(&N)..."
#define ID_HELP_GUIDE 32818         // "User's Guide(&G)"
#define ID_HELP_REPORTING 32819     // "Reporting a Problem(&R)"
#define ID_SWITCH_DATA_FILE 32825   // "Switch Data File..."

// ---- Application menu commands: the About box and the Help pages
#define IDD_ABOUTBOX 100             // "About Vrilo3 SE"
#define IDC_ABOUT_PRODUCT_LINE 1010  // "<ProductName> Version <ProductVersion>"
#define IDS_EXPORT_REPLACE 62469     // "%s already exists.\nDo you want to replace it?"
#define IDS_HELP_MISSING 62479       // the user's guide page "%s" is not in the program folder

// ---- Popup tree window
#define IDD_POPUP_TREE 130      // the popup's dialog template
#define IDC_POPUP_TREE 1000     // its tree control
#define IDR_POPUP_CONTEXT 136   // the popup's context menu
#define IDS_TIP_NAME 62430      // "Name: "
#define IDS_TIP_OPTIONS 62431   // "Optional Properties"
#define IDS_TIP_CREATED 62432   // "Created: "
#define IDS_TIP_MODIFIED 62433  // "Modified: "

// ---- Find and select-by-typing in the popup
#define IDD_FIND 155                    // "Find": the modeless find dialog
#define IDC_FIND_FROM 1033              // group "Find from"
#define IDC_FIND_NAME 1036              // "Name"
#define IDC_FIND_KEYWORDS 1037          // the keywords edit
#define IDC_FIND_DATA 1038              // "Data"
#define IDC_FIND_AND 1039               // "AND"
#define IDC_FIND_OR 1040                // "OR"
#define IDC_FIND_CASE_INSENSITIVE 1041  // "Case Insensitive"
#define IDC_FIND_NEXT 1043              // "Find Next  F3"
#define IDC_FIND_PREV 1044              // "Find Prev Shift+F3"
#define IDC_FIND_LOGIC 1090             // group "Logic"
#define IDS_KEYWORD_SEPARATOR 62261     // the keyword separator: a space (an ideographic space in Japanese)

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
#define ID_POPUP_ICON_REGULAR 38019  // "Switch Icon" entries, 38019 .. 38026
#define ID_POPUP_ICON_DATETIME 38020
#define ID_POPUP_ICON_SHELL 38021
#define ID_POPUP_ICON_OPEN 38022
#define ID_POPUP_ICON_SELECTION 38023
#define ID_POPUP_ICON_CLIPBOARD 38024
#define ID_POPUP_ICON_PLUGIN 38025
#define ID_POPUP_ICON_KEYS 38026

// ---- The popup's commands: questions and reports
#define IDS_DELETE_ITEM 62201           // "Delete \"%s\" ?"
#define IDS_RESELECT_ICONS 62205        // "Want to automatically select icons for all items?"
#define IDS_NOT_INTO_DESCENDANTS 62213  // "It cannot be copied to its descendants."
#define IDS_DELETE_FULL_FOLDER 62214    // "The folder is not empty. ..."
#define IDS_IMPORTED_COUNT 62215        // "Imported %d items."
#define IDS_EMPTY_FOLDER 62216          // "All data in the folder will be lost. Are you sure?"
#define IDS_COPY_SUFFIX 62280           // " - Copy"
#define IDS_NEW_FOLDER 62281            // "New folder"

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
#define IDS_BOTH_EMPTY 62209        // "Both name and data are empty."
#define IDS_NAME_REQUIRED 62217     // "Name cannot be empty."
#define IDS_ALL_FILES_FILTER 62225  // "All Files (*.*)|*.*||"
#define IDS_EDIT_ITEM 62236         // "Edit Item"
#define IDS_ADD_ITEM 62237          // "Add Item"
#define IDS_KIND_PERMANENT 62325    // "Permanent Data"
#define IDS_KIND_ONETIME 62326      // "One-Time Data"
#define IDS_KIND_FOLDER 62327       // "Regular Folder"
#define IDS_KIND_HISTORY 62328      // "History Folder"
#define IDS_ICON_AUTO 62450         // "(Auto)", then the icon kinds 0 .. 7 in order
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
#define IDS_PASTE_NOT_MADE 62565              // the clipboard did not take the text: not pasted
#define IDS_PASTE_NOT_ANSWERED 62720          // the target did not handle the paste message in time
#define IDS_BACKUP_FAILED 62580               // no backup could be made (once a session); the folder
#define IDS_DATA_FILE_LOCK_HELD 62581         // the lock stayed held; the lock; where ours went
#define IDS_DATA_FILE_MERGED 62582            // merged with another PC's changes; how many changed on both; the mark
#define IDS_MERGE_CONFLICT_MARK 62583         // appended to the title of our version of such an item
#define IDS_ENGINE_COPIES_MERGED 62584        // a sync program's conflict copies merged: which; where they went
#define IDS_ENGINE_COPIES_CONFLICTS 62585     // appended: how many changed on both; the mark

// ---- Reads and saves that fail (res/strings/savefailure.rc)
#define IDS_READ_NOT_V3D 62590              // the native reader takes only "*.v3d"
#define IDS_READ_CANNOT_OPEN 62591          // the file cannot be opened or read
#define IDS_READ_NOT_DATA_FILE 62592        // no signature of a data file
#define IDS_PLUGIN_NOT_LOADED 62593         // the plug-in %s (library %s) could not be loaded
#define IDS_PLUGIN_READ_NO_REASON 62594     // the plug-in %s could not read the file
#define IDS_PLUGIN_WRITE_FAILED 62595       // the plug-in %s could not write the file: %s
#define IDS_PLUGIN_WRITE_NO_REASON 62596    // the plug-in %s could not write the file
#define IDS_WRITTEN_FILE_MISSING 62597      // the writer reported success; no file is there
#define IDS_WRITTEN_FILE_EMPTY 62598        // the writer reported success; the file is empty
#define IDS_WRITTEN_FILE_UNREADABLE 62599   // the file written does not read back
#define IDS_WRITTEN_FILE_SHORT 62600        // the file written holds %d of %d records
#define IDS_DATA_FILE_UNREADABLE 62601      // at start: where the file is and why it did not read
#define IDS_CHOOSE_ANOTHER_DATA_FILE 62602  // appended: left alone; open another file or create one next
#define IDS_SAVE_CAUSE_FOLDER_MISSING 62603
#define IDS_SAVE_CAUSE_READ_ONLY 62604
#define IDS_SAVE_CAUSE_DISK_FULL 62605
#define IDS_SAVE_CAUSE_ACCESS_DENIED 62606
#define IDS_SAVE_CAUSE_UNKNOWN 62607
#define IDS_SAVE_FAILED_AT_EXIT 62608          // where, why, the emergency copy; retry, another file, quit
#define IDS_SAVE_FAILED_RUNNING 62609          // the same while the program goes on
#define IDS_EMERGENCY_COPY_KEPT 62610          // where the session's data was kept
#define IDS_EMERGENCY_COPY_FAILED 62611        // the session's data could not be kept either
#define IDS_QUIT_WITHOUT_SAVING 62612          // quit without saving? (and what was kept)
#define IDS_EMERGENCY_COPY_LAST_SESSION 62613  // the last session ended unsaved; where its data is
#define IDS_DATA_FILE_DELETED 62614            // deleted while running; where ours went
#define IDS_SAVE_AS_FAILED 62615               // saving to another file failed: where, why
#define IDS_UNREADABLE_BACKUP_NOTE 62616       // appended: opening a backup copies the file aside first
#define IDS_UNREADABLE_KEPT_ASIDE 62617        // the unreadable file was copied aside as %s

// ---- Settings dialog (res/strings/settings.rc)
#define IDD_SETTINGS 158           // the frame: tabs, OK, Cancel
#define IDD_SETTINGS_STYLE 151     // "Style"
#define IDD_SETTINGS_STOCK 159     // "Stock Mode"
#define IDD_SETTINGS_POPUP 161     // "Data  Tree View"
#define IDD_SETTINGS_GENERAL 162   // "General"
#define IDD_SETTINGS_KEYS 164      // "Key Event"
#define IDD_KEY_EVENT_EDITOR 176   // "Key Event Configuration by Window"
#define IDD_SETTINGS_ADVANCED 195  // "Advanced"
#define IDC_SETTINGS_TABS 1055
// General
#define IDC_GEN_PUT_BACK 1001
#define IDC_GEN_SHOW_CLIPBOARD 1002
#define IDC_GEN_START_WITH_WINDOWS 1099
#define IDC_GEN_STOCK_KEY 1020
#define IDC_GEN_POPUP_KEY 1021
#define IDC_GEN_CLICK_POPUP 1060
#define IDC_GEN_CLICK_STOCK 1061
#define IDC_GEN_POPUP_CUSTOM 1074  // 1074 .. 1077: Custom, Shift, Ctrl, Alt double tap
#define IDC_GEN_POPUP_SHIFT 1075
#define IDC_GEN_POPUP_CTRL 1076
#define IDC_GEN_POPUP_ALT 1077
#define IDC_GEN_STOCK_CUSTOM 1082  // 1082 .. 1085 likewise
#define IDC_GEN_STOCK_SHIFT 1083
#define IDC_GEN_STOCK_CTRL 1084
#define IDC_GEN_STOCK_ALT 1085
// Style
#define IDC_STY_BORDER_SWATCH 1002
#define IDC_STY_BACK_SWATCH 1003
#define IDC_STY_TEXT_SWATCH 1004
#define IDC_STY_ICON_BROWSE 1009
#define IDC_STY_READ_FILE 1017
#define IDC_STY_OPACITY_TEXT 1019
#define IDC_STY_SIZE 1028
#define IDC_STY_BORDER 1029
#define IDC_STY_BACK 1030
#define IDC_STY_TEXT 1031
#define IDC_STY_ICON_FILE 1032
#define IDC_STY_OPACITY 1041
#define IDC_STY_FONT 1056
// Data Tree View
#define IDC_POP_VSCROLL 1014
#define IDC_POP_HSCROLL 1015
#define IDC_POP_FINALIZE 1029
#define IDC_POP_KEEP_SELECTION 1033
#define IDC_POP_KEEP_FOLDERS 1034
#define IDC_POP_AUTO_PASTE 1037
#define IDC_POP_CASE_INSENSITIVE 1038
#define IDC_POP_SINGLE_EXPAND 1040
#define IDC_POP_AUTO_EXPAND 1041
#define IDC_POP_SINGLE_PASTE 1042
#define IDC_POP_POSITION 1054
#define IDC_POP_OFFSET_X 1058
#define IDC_POP_OFFSET_Y 1059
#define IDC_POP_TIP_ALL 1087  // 1087 .. 1089: tooltip kinds
#define IDC_POP_TIP_DATA 1088
#define IDC_POP_TIP_NONE 1089
#define IDC_POP_WHEEL_SCROLL 1096  // 1096 .. 1098: wheel behaviours
#define IDC_POP_WHEEL_SELECT 1097
#define IDC_POP_WHEEL_NOTHING 1098
// Stock Mode
#define IDC_STK_FIFO 1004
#define IDC_STK_CLEANUP 1006
#define IDC_STK_DONT_SAVE_SAME 1009
#define IDC_STK_AUTO_OFF 1010
#define IDC_STK_LIFO 1011
#define IDC_STK_NOTHING 1012
#define IDC_STK_COPY_SOUND 1023
#define IDC_STK_COPY_BROWSE 1024
#define IDC_STK_PASTE_SOUND 1025
#define IDC_STK_PASTE_BROWSE 1026
#define IDC_STK_COPY_TEST 1032
#define IDC_STK_PASTE_TEST 1033
#define IDC_STK_COPY_NONE 1034
#define IDC_STK_PASTE_NONE 1035
// Key Event and its editor
#define IDC_KEY_LIMIT 1016
#define IDC_KEY_PASTE_DELAY 1028
#define IDC_KEY_COPY_DELAY 1029
#define IDC_KEY_PASTE 1063
#define IDC_KEY_COPY 1064
#define IDC_KEY_LIST 1066
#define IDC_KEY_DELETE 1069
#define IDC_KEY_ADD 1071
#define IDC_KEY_EDIT 1073
#define IDC_KED_LIMIT 1016
#define IDC_KED_COPY 1065
#define IDC_KED_CAPTION 1068
#define IDC_KED_PASTE 1067
#define IDC_KED_COPY_DELAY 1030
#define IDC_KED_PASTE_DELAY 1031
#define IDC_KED_CONDITION 1072
#define IDC_KED_METHOD 1200
#define IDC_KED_COPY_MESSAGE 1201
#define IDC_KED_PASTE_MESSAGE 1202
// Advanced
#define IDC_ADV_OPEN_DELAY 1008
#define IDC_ADV_RETRY_INTERVAL 1009
#define IDC_ADV_RETRY_TIMES 1010
#define IDC_ADV_CHECK_INTERVAL 1011
#define IDC_ADV_LIST 1091
#define IDC_ADV_ADD 1092
#define IDC_ADV_DELETE 1093
#define IDC_ADV_SELECT_FILE 1094
#define IDC_ADV_NAME 1095
// Strings
#define IDS_FILTER_STYLE 62222   // "Style Settings files (*.json)|*.json|"
#define IDS_FILTER_WAVE 62223    // "Wave Files (*.wav)|*.wav||"
#define IDS_FILTER_BITMAP 62224  // "Bitmap Files (*.bmp)|*.bmp||"
#define IDS_PAGE_GENERAL 62230   // tab titles 62230 .. 62235 in tab order
#define IDS_PAGE_STYLE 62231
#define IDS_PAGE_POPUP 62232
#define IDS_PAGE_STOCK 62233
#define IDS_PAGE_KEYS 62234
#define IDS_PAGE_ADVANCED 62235
#define IDS_CONDITION_BEGINS 62240  // "Which" texts 62240 .. 62243 by condition
#define IDS_CONDITION_ENDS 62241
#define IDS_CONDITION_CONTAINS 62242
#define IDS_CONDITION_EXACTLY 62243
#define IDS_CONDITION_CLASS 62244  // condition 4: the window's class
#define IDS_COLUMN_CAPTION 62250   // list columns 62250 .. 62253
#define IDS_COLUMN_WHICH 62251
#define IDS_COLUMN_COPY 62252
#define IDS_COLUMN_PASTE 62253
#define IDS_NOT_WHOLE_NUMBER 62480    // fields without a whole number, which kept their values
#define IDS_LOGON_START_FAILED 62481  // the sign-in entry could not be changed
#define IDS_POSITION_CARET 62490      // "Location to Popup" entries 62490 .. 62496 by treeview.popupPosition
#define IDS_POSITION_MOUSE 62491
#define IDS_POSITION_UPPER_LEFT 62492
#define IDS_POSITION_UPPER_RIGHT 62493
#define IDS_POSITION_CENTER 62494
#define IDS_POSITION_LOWER_LEFT 62495
#define IDS_POSITION_LOWER_RIGHT 62496
#define IDS_MATCH_BEGINS_WITH 62500  // the editor's conditions 62500 .. 62503
#define IDS_MATCH_ENDS_WITH 62501
#define IDS_MATCH_CONTAINS 62502
#define IDS_MATCH_EXACTLY 62503

// ---- Items from other files, plug-in names and the portable folders
#define IDD_LAUNCH_CONSENT 210                 // "Run This Item?": what an item from another file will start
#define IDC_CONSENT_WHAT 1310                  // read-only: the exact command, document or library
#define IDC_CONSENT_RUN 1311                   // "&Run"
#define IDC_CONSENT_RUN_ALWAYS 1312            // "Run &always for this item"
#define IDS_CONSENT_SHELL 62700                // "Start this program:\r\n%s"
#define IDS_CONSENT_RELATE 62701               // "Open this:\r\n%s"
#define IDS_CONSENT_PLUGIN 62702               // "Call this plug-in library:\r\n%s"
#define IDS_PLUGIN_OUTSIDE_FOLDER 62703        // a $PLUG-IN name that leaves the plug-in folder
#define IDS_PLUGINS_BLOCKED 62704              // plug-ins are off: the portable folders are open to others
#define IDS_COMMAND_REFUSED_INTERPRETER 62705  // outside text with & | < > ^ % " for the command interpreter
#define IDS_OPEN_OUTSIDE_TARGET 62706          // outside text that is not a web or mail address: open it?
#define IDS_IMPORTED_LAUNCHING 62707           // appended to "Imported %d items.": how many start something
#define IDS_PORTABLE_FOLDERS_OPEN 62708        // the start's warning: folders other users can write
#define IDS_STYLE_FILE_UNREADABLE 62709        // a style file that cannot be opened
#define IDS_STYLE_FILE_NOT_JSON 62710          // ... that is not valid JSON
#define IDS_STYLE_FILE_NOT_OBJECT 62711        // ... whose JSON is not an object
#define IDS_MATCH_WINDOW_CLASS 62504           // condition 4: the text is a window class
#define IDS_KEY_EVENT_MESSAGE 62721            // a record's copy or paste sent as a message: id, wParam, lParam
#define IDS_METHOD_KEYS 62722                  // the editor's methods 62722 .. 62724 by method number
#define IDS_METHOD_KEYS_PLAIN 62723
#define IDS_METHOD_MESSAGE 62724
#define IDS_MESSAGE_NOT_NUMBERS 62725  // a message field that is not "id,wParam,lParam" in hexadecimal
#define IDS_HOTKEY_FOR_POPUP 62726     // what the main hotkeys are for, as the General page names them
#define IDS_HOTKEY_FOR_STOCK_MODE 62727
#define IDS_HOTKEYS_REFUSED 62728          // hotkeys that could not be registered, one per line
#define IDS_HOTKEY_UNAVAILABLE 62729       // the settings dialog's OK: a hotkey field another program holds
#define IDS_DATA_FILE_RELOAD_FAILED 62750  // changed outside, could not be taken in: the file, why
#define IDS_DATA_FILE_CUT_SHORT 62751      // ... because it ends inside a record (still being written)
