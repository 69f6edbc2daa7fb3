// Data plug-in formats: discovery of the libraries, and reading and writing through them.
// Discovery loads each library here for its names; reads and writes run in the plug-in
// host, a process of their own, so that a plug-in that crashes or hangs costs one refused
// read or write and a message, never the session.
#include <algorithm>
#include <memory>

#include "base/Format.h"
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/IdRules.h"
#include "core/data/PluginCalls.h"
#include "core/data/PluginRecords.h"
#include "core/data/PluginWire.h"
#include "core/data/Vrilo3Tree.h"
#include "core/io/FileIO.h"
#include "platform/Platform.h"
#include "vrilo3_data_plugin.h"

namespace v3 {

namespace {

constexpr char16_t PLUGIN_EXTENSION[] = u"dll";

// A plug-in gets this long for a call, more for a larger file: far beyond what a plug-in
// that works needs, short enough that one that hangs does not seem to hang the program.
constexpr std::uint32_t PLUGIN_CALL_BASE_MS = 15000;
constexpr std::uint32_t PLUGIN_CALL_MS_PER_MIB = 1000;
constexpr std::uint64_t PLUGIN_CALL_MAX_MS = 600000;

std::uint32_t pluginTimeLimitMs(std::uint64_t bytes) {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(PLUGIN_CALL_BASE_MS + (bytes >> 20) * PLUGIN_CALL_MS_PER_MIB, PLUGIN_CALL_MAX_MS));
}

// The call in the host: its reply, or nothing when the host crashed, hung or could not
// run; `problem` then says so in words that name the plug-in and the file.
std::optional<PluginReply> callInHost(Platform& platform, const PluginInfo& plugin, std::string_view request,
                                      std::uint64_t bytes, const Text& filePath, Text& problem) {
    const std::uint32_t limitMs = pluginTimeLimitMs(bytes);
    const PluginHostRun run = platform.libraries().runDataPlugin(request, limitMs);
    System& system = platform.system();
    switch (run.outcome) {
    case PluginHostRun::Outcome::Finished:
        if (std::optional<PluginReply> reply = decodePluginReply(run.reply)) return reply;
        V3_LOG(u"plugin host answered %d bytes that are no reply", run.reply.size());
        [[fallthrough]];
    case PluginHostRun::Outcome::Crashed:
        V3_LOG(u"plugin \"%s\" ended with 0x%08X", plugin.dllPath, run.exitCode);
        problem =
            formatText(system.loadString(IDS_PLUGIN_CRASHED), plugin.formatName, run.exitCode, displayPath(filePath));
        return std::nullopt;
    case PluginHostRun::Outcome::TimedOut:
        V3_LOG(u"plugin \"%s\" stopped after %u ms", plugin.dllPath, limitMs);
        problem = formatText(system.loadString(IDS_PLUGIN_TIMED_OUT), plugin.formatName, limitMs / 1000,
                             displayPath(filePath));
        return std::nullopt;
    case PluginHostRun::Outcome::NotStarted:
        break;
    }
    V3_LOG(u"plugin host not started for \"%s\"", plugin.dllPath);
    problem = formatText(system.loadString(IDS_PLUGIN_HOST_MISSING), plugin.formatName, Text(PLUGIN_HOST_FILE_NAME));
    return std::nullopt;
}

Text describe(System& system, const PluginTreeProblem& problem) {
    using Fault = PluginTreeProblem::Fault;
    switch (problem.fault) {
    case Fault::BadKind:
        return formatText(system.loadString(IDS_PLUGIN_TREE_KIND), problem.id, problem.other);
    case Fault::DuplicateId:
        return formatText(system.loadString(IDS_PLUGIN_TREE_DUPLICATE_ID), problem.id);
    case Fault::UnknownParent:
        return formatText(system.loadString(IDS_PLUGIN_TREE_UNKNOWN_PARENT), problem.id, problem.other);
    case Fault::ParentNotFolder:
        return formatText(system.loadString(IDS_PLUGIN_TREE_PARENT_NOT_FOLDER), problem.id, problem.other);
    case Fault::ParentLoop:
        return formatText(system.loadString(IDS_PLUGIN_TREE_LOOP), problem.id, problem.other);
    case Fault::TextTooLong:
        return formatText(system.loadString(IDS_PLUGIN_TREE_TEXT_TOO_LONG), problem.id, MAX_PLUGIN_TEXT_LENGTH);
    case Fault::TooDeep:
        return formatText(system.loadString(IDS_PLUGIN_TREE_TOO_DEEP), problem.id, problem.other);
    case Fault::UnknownLayout:
    case Fault::None:
        break;
    }
    return system.loadString(IDS_PLUGIN_TREE_LAYOUT);
}

}  // namespace

void CVrilo3Tree::discoverPlugins(const Text& folder) {
    plugins_.clear();
    for (const Text& name : filesWithExtension(folder, PLUGIN_EXTENSION)) {
        const Text path = folder + u"\\" + name;
        std::unique_ptr<Library> library = platform_.libraries().load(path);
        if (!library) continue;
        const auto isUnicode = pluginExport<Vrilo3IsUnicodeFunction>(*library, "isUnicode");
        if (!isUnicode || !pluginTruthy(isUnicode())) continue;
        const auto getFormatName = pluginExport<Vrilo3GetNameFunction>(*library, "getFormatName");
        const auto getExtension = pluginExport<Vrilo3GetNameFunction>(*library, "getExtension");
        if (!library->symbol("readDataFile") || !library->symbol("initDLL") || !library->symbol("endDLL") ||
            !library->symbol("writeDataFile") || !getFormatName || !getExtension)
            continue;
        const Text extension = askPluginName(getExtension);
        plugins_.push_back({path, askPluginName(getFormatName), extension});
        V3_LOG(u"plugin setting \"%s\"", path);
    }
}

const PluginInfo* CVrilo3Tree::findPlugin(const Text& formatName) const {
    for (const PluginInfo& plugin : plugins_)
        if (plugin.formatName == formatName) return &plugin;
    return nullptr;
}

std::optional<std::vector<DataEntry>> CVrilo3Tree::readPluginRecords(const Text& path, const Text& formatName,
                                                                     Text* fileExtra) const {
    System& system = platform_.system();
    const PluginInfo* plugin = findPlugin(formatName);
    if (!plugin) {
        fileProblem_ = system.loadString(IDS_NO_PLUGIN_FOR_READING);
        return std::nullopt;
    }
    const std::int32_t readTime = now();
    std::optional<PluginReply> reply =
        callInHost(platform_, *plugin, encodePluginRequest(PluginCall::Read, plugin->dllPath, path, nullptr),
                   statFile(path).size, path, fileProblem_);
    if (!reply) return std::nullopt;
    if (!reply->loaded) {
        fileProblem_ = formatText(system.loadString(IDS_PLUGIN_NOT_LOADED), formatName, plugin->dllPath);
        return std::nullopt;
    }
    if (!reply->succeeded) {
        fileProblem_ = reply->error.empty()
                           ? formatText(system.loadString(IDS_PLUGIN_READ_NO_REASON), formatName)
                           : formatText(system.loadString(IDS_PLUGIN_READ_FAILED), formatName, reply->error);
        return std::nullopt;
    }
    const Vrilo3DataList unknownLayout{};
    const Vrilo3DataList* returned = reply->unknownLayout ? &unknownLayout : reply->records.list();
    PluginTreeProblem problem;
    std::optional<std::vector<DataEntry>> records = copyPluginRecords(returned, readTime, problem);
    if (fileExtra && returned->structSize >= sizeof(Vrilo3DataList) && returned->extra.chars &&
        returned->extra.length <= MAX_PLUGIN_TEXT_LENGTH)
        fileExtra->assign(reinterpret_cast<const char16_t*>(returned->extra.chars), returned->extra.length);
    if (!records)
        fileProblem_ = formatText(system.loadString(IDS_PLUGIN_TREE_REFUSED), formatName, describe(system, problem));
    return records;
}

bool CVrilo3Tree::readPluginFile(const Text& path, const Text& formatName, DataList& list, ReadAs as) {
    // The file as we see it before the plug-in reads it: a change after this shows at the
    // next save as one made by another program, never the other way round. A file we
    // cannot read ourselves is the plug-in's to judge, known to us only by its stat.
    const FileIdentity stat = statFile(path);
    const std::optional<std::string> bytes = readFileBytes(path);
    const FileIdentity identity = bytes ? identityOf(stat, *bytes) : stat;

    Text fileExtra;
    std::optional<std::vector<DataEntry>> records = readPluginRecords(path, formatName, &fileExtra);
    if (!records) return false;

    // Loading keeps the plug-in's ids (only missing ones are given); importing replaces
    // those that the loaded data uses, with the links to them.
    IdSet loaded;
    if (as == ReadAs::Load) {
        fileExtra_ = std::move(fileExtra);  // an import leaves the loaded file's alone
    } else {
        loaded.reserve(dataList_.size());
        for (const DataEntry& entry : dataList_) loaded.insert(entry.id);
    }
    renumberImport(*records, loaded, counters_->nextId, topDownOrder(*records));
    list.clear();
    for (DataEntry& entry : *records) list.append(std::move(entry));
    lastRead_ = {false, list.size(), identity};
    V3_LOG(u"read plugin data \"%s\" %s", path, formatName);
    return true;
}

bool CVrilo3Tree::writePluginRecords(AtomicFileWriter& writer, const Text& formatName, PluginRecordList& list) const {
    System& system = platform_.system();
    const PluginInfo* plugin = findPlugin(formatName);
    if (!plugin) {
        fileProblem_ = system.loadString(IDS_NO_PLUGIN_FOR_WRITING);
        return false;
    }
    std::optional<PluginReply> reply;
    bool reported = true;
    const bool written = writer.writeThrough([&](const Text& temporary) {
        const std::string request = encodePluginRequest(PluginCall::Write, plugin->dllPath, temporary, list.list());
        reply = callInHost(platform_, *plugin, request, request.size(), writer.targetPath(), fileProblem_);
        reported = reply && reply->succeeded;
        return reported;
    });
    // No reply: the host's failure (in fileProblem_), or the temporary file's, which the caller examines.
    if (!written && !reply) return false;
    if (!reply->loaded) {
        V3_LOG(u"plugin not loaded for writing \"%s\"", plugin->dllPath);
        fileProblem_ = formatText(system.loadString(IDS_PLUGIN_NOT_LOADED), formatName, plugin->dllPath);
        return false;
    }
    if (!written) {
        const Text reason = reply->error;
        V3_LOG(u"plugin write failed %s %s", formatName, reason);
        if (!reported)
            fileProblem_ = reason.empty() ? formatText(system.loadString(IDS_PLUGIN_WRITE_NO_REASON), formatName)
                                          : formatText(system.loadString(IDS_PLUGIN_WRITE_FAILED), formatName, reason);
        else  // it said it wrote, and left no file we can read
            fileProblem_ = system.loadString(fileExists(writer.temporaryPath()) ? IDS_WRITTEN_FILE_UNREADABLE
                                                                                : IDS_WRITTEN_FILE_MISSING);
    }
    return written;
}

}  // namespace v3
