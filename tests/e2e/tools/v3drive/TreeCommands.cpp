// Reading a tree view of another process: the item structures live in that process, so they are
// placed in its memory and read back from there.
#include "Command.h"
#include "Handle.h"
#include "WindowSelector.h"

#include <commctrl.h>

#include <cstring>

namespace v3drive {
namespace {

// Counted in wchar_t, not bytes. It is the limit told to the tree; both the remote block and the
// local buffer hold one character more.
constexpr int textCapacity = 1024;

// A block of memory inside another process, freed with the object.
class RemoteBlock {
public:
    // With a null address, MEM_COMMIT also reserves the pages. The process handle is borrowed, not
    // owned, and must stay open until the destructor has run.
    RemoteBlock(HANDLE process, SIZE_T size)
        : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
    ~RemoteBlock() {
        // MEM_RELEASE needs a size of 0 and frees the whole allocation.
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    }
    // A copy would hold the same address, and the second destructor would free it again.
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    explicit operator bool() const { return address_ != nullptr; }
    void* address() const { return address_; }
    // The offset is in bytes from the start of the block; the caller keeps offset plus size within
    // the allocated size.
    bool write(const void* data, SIZE_T size, SIZE_T offset = 0) const {
        return WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr) != FALSE;
    }
    bool read(void* data, SIZE_T size, SIZE_T offset = 0) const {
        return ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr) != FALSE;
    }

private:
    HANDLE process_;
    void* address_;
};

// One remote block serves the whole walk. Each describe call overwrites it, so whatever is needed
// from it must be copied out before the next item is read.
struct TreeReader {
    HWND tree;
    const RemoteBlock& block;  // a TVITEMW followed by the text buffer

    // Items travel as plain handle values in the message parameters, so no remote memory is needed
    // here. A null result ends the loop or the recursion in walk.
    HTREEITEM next(HTREEITEM item, UINT relation) const {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item), SMTO_ABORTIFHUNG, 2000,
                            &result);
        return reinterpret_cast<HTREEITEM>(result);
    }

    // Sends the request structure to the tree's process, lets the tree fill it there, and copies
    // structure and text back. Failure here ends the whole walk, except for the label rectangle,
    // which is optional.
    bool describe(HTREEITEM item, int level, Json& out) const {
        TVITEMW info = {};
        info.mask = TVIF_TEXT | TVIF_STATE | TVIF_CHILDREN | TVIF_IMAGE | TVIF_HANDLE;
        info.hItem = item;
        info.stateMask = TVIS_EXPANDED | TVIS_SELECTED | TVIS_STATEIMAGEMASK;
        // The tree writes the text in its own address space, so this must be a remote address: the
        // first byte after the TVITEMW in the block. It cannot be dereferenced here.
        info.pszText = reinterpret_cast<wchar_t*>(static_cast<char*>(block.address()) + sizeof(TVITEMW));
        info.cchTextMax = textCapacity;
        DWORD_PTR ok = 0;
        if (!block.write(&info, sizeof info)) return false;
        if (!SendMessageTimeoutW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(block.address()), SMTO_ABORTIFHUNG,
                                 2000, &ok) ||
            !ok) {
            return false;
        }
        wchar_t text[textCapacity + 1] = {};
        // The text is read from the same offset that pszText was given. The zeroed local buffer
        // has one element more than is read, so the string stays terminated even if all 1024
        // characters are filled.
        if (!block.read(&info, sizeof info) || !block.read(text, textCapacity * sizeof(wchar_t), sizeof(TVITEMW))) {
            return false;
        }
        // The label on the screen, for pointing at the item; nothing while it is hidden.
        RECT row = {};
        std::memcpy(&row, &item, sizeof item);  // TVM_GETITEMRECT takes the item in the rectangle
        // The rectangle reuses the start of the block, which is why the item and its text had to
        // be copied out first. TRUE asks for the label only, not the full row.
        if (block.write(&row, sizeof row) &&
            SendMessageTimeoutW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(block.address()),
                                SMTO_ABORTIFHUNG, 2000, &ok) &&
            ok && block.read(&row, sizeof row)) {
            // The tree answers in its client coordinates. The RECT is passed as two points, its
            // top left and bottom right corners, and becomes screen coordinates.
            MapWindowPoints(tree, nullptr, reinterpret_cast<POINT*>(&row), 2);
            Json rect = Json::array();
            for (LONG edge : {row.left, row.top, row.right, row.bottom}) rect.push(Json::number(edge));
            out.set("rect", std::move(rect));
        }
        // The state image number sits in bits 12 to 15. With standard tree check boxes 1 is
        // unchecked and 2 is checked, so a state of 0x2000 shifted by 12 gives 2 and reports
        // checked as true.
        out.set("text", std::wstring_view(text))
            .set("level", level)
            .set("expanded", (info.state & TVIS_EXPANDED) != 0)
            .set("selected", (info.state & TVIS_SELECTED) != 0)
            .set("checked", ((info.state & TVIS_STATEIMAGEMASK) >> 12) == 2)
            .set("children", info.cChildren != 0)
            .set("image", info.iImage);
        return true;
    }

    // Depth first in tree order; collapsed folders are walked too.
    bool walk(HTREEITEM first, int level, Json& items) const {
        // Siblings are handled by the loop and children by recursion, and a parent is pushed
        // before its children. For A with child B, followed by C, the list is A (level 0), B (1),
        // C (0). A null first item, from an empty tree or a leaf, adds nothing and succeeds.
        for (HTREEITEM item = first; item; item = next(item, TVGN_NEXT)) {
            Json entry = Json::object();
            if (!describe(item, level, entry)) return false;
            items.push(std::move(entry));
            if (!walk(next(item, TVGN_CHILD), level + 1, items)) return false;
        }
        return true;
    }
};

// tree-items <window> [child-class=SysTreeView32 ...]: every item with its level and state.
bool treeItems(const Args& args, Json& out) {
    auto target = resolveTarget(args, out, 5000);
    if (!target) return false;
    HWND tree = target->control;
    DWORD pid = 0;
    GetWindowThreadProcessId(tree, &pid);
    // VM_OPERATION is needed to allocate and free, the other two rights to copy in each direction.
    // Declared before the block, so that the block is destroyed first, while the handle still
    // exists.
    UniqueHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
    if (!process) return fail(out, "cannot open the tree's process");
    RemoteBlock block(process.get(), sizeof(TVITEMW) + (textCapacity + 1) * sizeof(wchar_t));
    if (!block) return fail(out, "cannot place memory in the tree's process");
    TreeReader reader{tree, block};
    Json items = Json::array();
    // A null item with TVGN_ROOT yields the first top-level item. The list is all or nothing: if
    // one item fails, the entries gathered so far are not reported.
    if (!reader.walk(reader.next(nullptr, TVGN_ROOT), 0, items)) return fail(out, "an item could not be read");
    out.set("hwnd", handleNumber(tree)).set("items", std::move(items));
    return true;
}

const CommandRegistrar registrar{
    {"tree-items", "<window> [<child>]: the tree view's items in order (text, level, expanded, selected, ...)",
     treeItems},
};

}  // namespace
}  // namespace v3drive
