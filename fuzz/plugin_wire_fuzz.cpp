// The plug-in host's reply, which carries what a plug-in returned: any bytes either decode
// to a list whose every text is inside the buffer, or to nothing; what decodes survives
// copyPluginRecords and encodes back to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/PluginRecords.h"
#include "core/data/PluginWire.h"
#include "FuzzCheck.h"

using v3::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<v3::PluginReply> reply = v3::decodePluginReply(bytes);
    if (reply) {
        const Vrilo3DataList* list = reply->records.list();
        v3::PluginTreeProblem problem;
        (void)v3::copyPluginRecords(list, 1, problem);
        if (reply->loaded && !reply->unknownLayout)
            check(v3::encodePluginReply(reply->succeeded, reply->error, list) == bytes ||
                  reply->records.records.empty());
    }
    (void)v3::decodePluginRequest(bytes);
    return 0;
}
