#pragma once
// History folders: folders with KIND_HISTORY that receive every copied text. Their
// option text decides how the text is added (CVrilo3Tree::addDataToRecordFolder):
// permanent or one-time, how many items the folder keeps, the title length, numbering,
// archiving into sub-folders and duplicate suppression.
#include <cstdint>

#include "base/Text.h"

namespace v3 {

// The options of one history folder, read once per recording.
struct HistoryFolderOptions {
    bool addAsOneTime = false;     // "lock" reads 0
    int count = 2;                 // "count"; 2 when absent, 0 or negative
    int titleLength = 32;          // "titlelen" when 1 .. 255, else 32
    bool numbered = true;          // "number" does not read 0
    int archiveUnit = 0;           // "archiveunit" (or "classhistory" without it); 0: no archiving
    bool duplicationCheck = true;  // "duplicationcheck" does not read 0

    friend bool operator==(const HistoryFolderOptions&, const HistoryFolderOptions&) = default;
};

HistoryFolderOptions readHistoryFolderOptions(TextView options);

// The title of a recorded text: the text made into one line of `options.titleLength`
// characters, led by the two-digit record number when the folder numbers its items.
Text historyTitle(TextView text, const HistoryFolderOptions& options, std::int32_t recordNumber);

}  // namespace v3
