// Option texts and item texts come from data files, so their readers take anything: no
// crash, values cut from the text itself, titles one line within their length, and the
// history options within their documented ranges.
#include <cstddef>
#include <cstdint>

#include "core/data/DataOptions.h"
#include "core/data/HistoryFolders.h"
#include "core/data/Titles.h"
#include "FuzzCheck.h"

using v3::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace v3;
    if (size < 2) return 0;
    // The first byte picks a key and a title length; the rest is UTF-16 text.
    const char16_t* keys[] = {u"count", u"lock", u"titlelen", u"archiveunit", u"macro", u"hotkey", u"=", u""};
    const TextView key = keys[data[0] % 8];
    const int maxLength = data[0] - 64;
    Text text;
    for (std::size_t i = 1; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));

    getDataOption(text, key);
    const Text value = getDataOptionHex(text, key);
    check(value.empty() || text.find(value) != Text::npos);

    const HistoryFolderOptions options = readHistoryFolderOptions(text);
    check(options.count >= 1);
    check(options.titleLength >= 1 && options.titleLength <= 255);
    check(options.archiveUnit >= 0);

    const Text title = makeTitle(text, maxLength);
    check(title.size() <= static_cast<std::size_t>(maxLength < 0 ? 0 : maxLength));
    check(title.find_first_of(u"\r\n\t\u3000") == Text::npos);
    check(title.find(u"  ") == Text::npos);
    const std::int8_t icon = decideIcon(text);
    check(icon == -1 || (icon >= 1 && icon <= 7));
    return 0;
}
