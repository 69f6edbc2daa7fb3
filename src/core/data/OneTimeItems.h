#pragma once
// One-time items: data items with KIND_ONETIME, pasted once and then deleted, never
// written to a native data file. The tree's getOneTimeItem and processOneTimeItems
// (declared with CVrilo3Tree) take these modes.

namespace v3 {

// getOneTimeItem: which top-level one-time item stock mode takes next.
inline constexpr int ONETIME_OLDEST = 1;  // the bottom-most: first in, first out
inline constexpr int ONETIME_NEWEST = 2;  // the top-most: last in, first out

// processOneTimeItems: what happens to every one-time item of the subtrees.
inline constexpr int ONETIME_DELETE = 0;
inline constexpr int ONETIME_MAKE_PERMANENT = 2;

}  // namespace v3
