#pragma once
// The tree view made anew, as the icon menu's "Rebuild Tree View" and the settings (a new
// icon file) ask for it. The popup session does it; the commands hold this, not the session.

namespace v3 {

class TreeViewRebuild {
public:
    virtual ~TreeViewRebuild() = default;
    // Destroys and re-creates the popup and the tree view, keeping every item.
    virtual void rebuildTreeView() = 0;
};

}  // namespace v3
