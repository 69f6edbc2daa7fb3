#pragma once
// What the icon menu's commands need of the Win32 side beyond the main frame: dialogs
// without a parent window, and the popup window made anew.
#include "platform/TreeControl.h"

namespace v3 {

struct DataEntry;

class MenuCommandHost {
public:
    virtual ~MenuCommandHost() = default;
    // The edit dialog without parent window, in EDIT_EXISTING or EDIT_NEW mode; true
    // when it ended with OK (and changed the entry).
    virtual bool editEntry(DataEntry& entry, int mode) = 0;
    // The About box, modal.
    virtual void showAbout() = 0;
    // Creates the popup window with its tree view anew and hands them over with
    // attachViews, which gives the application a new, empty tree; then the old window
    // goes. False, with everything as it was, when no new window could be made.
    virtual bool recreatePopup() = 0;
};

}  // namespace v3
