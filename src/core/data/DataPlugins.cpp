// Data plug-in formats: discovery of the libraries, and reading and writing through them.
// A library is loaded for each use and freed right after it.
#include <array>
#include <memory>

#include "base/Format.h"
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/IdRules.h"
#include "core/data/PluginRecords.h"
#include "core/data/Vrilo3Tree.h"
#include "core/io/FileIO.h"
#include "platform/Platform.h"
#include "vrilo3_data_plugin.h"

namespace v3 {

namespace {

constexpr char16_t PLUGIN_EXTENSION[] = u"dll";

bool truthy(std::int32_t result) { return (result & 0xFF) != 0; }  // only the low byte is the answer

template <typename Function>
Function exportOf(Library& library, const char* name) {
    return reinterpret_cast<Function>(library.symbol(name));
}

// A name the library writes into a buffer of VRILO3_DATA_NAME_SIZE units.
Text askName(Vrilo3GetNameFunction function) {
    std::array<Vrilo3Char, VRILO3_DATA_NAME_SIZE> buffer{};
    function(buffer.data(), static_cast<std::int32_t>(buffer.size()));
    buffer.back() = 0;  // a library that filled the buffer to the end is cut, not overrun
    return Text(buffer.data());
}

Text lastErrorOf(Library& library) {
    const auto getLastError = exportOf<Vrilo3GetLastErrorFunction>(library, "getLastError");
    return getLastError ? askName(getLastError) : Text();
}

Text describe(System& system, const PluginTreeProblem& problem) {
    using Fault = PluginTreeProblem::Fault;
    switch (problem.fault) {
    case Fault::BadKind: return formatText(system.loadString(IDS_PLUGIN_TREE_KIND), problem.id, problem.other);
    case Fault::DuplicateId: return formatText(system.loadString(IDS_PLUGIN_TREE_DUPLICATE_ID), problem.id);
    case Fault::UnknownParent:
        return formatText(system.loadString(IDS_PLUGIN_TREE_UNKNOWN_PARENT), problem.id, problem.other);
    case Fault::ParentNotFolder:
        return formatText(system.loadString(IDS_PLUGIN_TREE_PARENT_NOT_FOLDER), problem.id, problem.other);
    case Fault::ParentLoop: return formatText(system.loadString(IDS_PLUGIN_TREE_LOOP), problem.id, problem.other);
    case Fault::TextTooLong:
        return formatText(system.loadString(IDS_PLUGIN_TREE_TEXT_TOO_LONG), problem.id, MAX_PLUGIN_TEXT_LENGTH);
    case Fault::TooDeep: return formatText(system.loadString(IDS_PLUGIN_TREE_TOO_DEEP), problem.id, problem.other);
    case Fault::UnknownLayout:
    case Fault::None: break;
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
        const auto isUnicode = exportOf<Vrilo3IsUnicodeFunction>(*library, "isUnicode");
        if (!isUnicode || !truthy(isUnicode())) continue;
        const auto getFormatName = exportOf<Vrilo3GetNameFunction>(*library, "getFormatName");
        const auto getExtension = exportOf<Vrilo3GetNameFunction>(*library, "getExtension");
        if (!library->symbol("readDataFile") || !library->symbol("initDLL") || !library->symbol("endDLL") ||
            !library->symbol("writeDataFile") || !getFormatName || !getExtension)
            continue;
        const Text extension = askName(getExtension);
        plugins_.push_back({path, askName(getFormatName), extension});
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
    std::unique_ptr<Library> library = platform_.libraries().load(plugin->dllPath);
    const auto readDataFile = library ? exportOf<Vrilo3ReadDataFunction>(*library, "readDataFile") : nullptr;
    const auto initDLL = library ? exportOf<Vrilo3InitFunction>(*library, "initDLL") : nullptr;
    const auto endDLL = library ? exportOf<Vrilo3InitFunction>(*library, "endDLL") : nullptr;
    if (!readDataFile || !initDLL || !endDLL) {
        fileProblem_ = formatText(system.loadString(IDS_PLUGIN_NOT_LOADED), formatName, plugin->dllPath);
        return std::nullopt;
    }

    initDLL();
    const Vrilo3DataList* returned = readDataFile(reinterpret_cast<const Vrilo3Char*>(path.c_str()), 0);
    if (!returned) {
        const Text reason = lastErrorOf(*library);
        endDLL();
        fileProblem_ = reason.empty() ? formatText(system.loadString(IDS_PLUGIN_READ_NO_REASON), formatName)
                                      : formatText(system.loadString(IDS_PLUGIN_READ_FAILED), formatName, reason);
        return std::nullopt;
    }
    PluginTreeProblem problem;
    std::optional<std::vector<DataEntry>> records = copyPluginRecords(returned, readTime, problem);
    if (fileExtra && returned->structSize >= sizeof(Vrilo3DataList) && returned->extra.chars &&
        returned->extra.length <= MAX_PLUGIN_TEXT_LENGTH)
        fileExtra->assign(reinterpret_cast<const char16_t*>(returned->extra.chars), returned->extra.length);
    endDLL();
    if (!records)
        fileProblem_ = formatText(system.loadString(IDS_PLUGIN_TREE_REFUSED), formatName, describe(system, problem));
    return records;
}

bool CVrilo3Tree::readPluginFile(const Text& path, const Text& formatName, DataList& list) {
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
    if (&list == &dataList_) {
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
    std::unique_ptr<Library> library = platform_.libraries().load(plugin->dllPath);
    const auto writeDataFile = library ? exportOf<Vrilo3WriteDataFunction>(*library, "writeDataFile") : nullptr;
    if (!writeDataFile) {
        V3_LOG(u"plugin not loaded for writing \"%s\"", plugin->dllPath);
        fileProblem_ = formatText(system.loadString(IDS_PLUGIN_NOT_LOADED), formatName, plugin->dllPath);
        return false;
    }
    bool reported = true;
    const bool written = writer.writeThrough([&](const Text& temporary) {
        reported = truthy(writeDataFile(reinterpret_cast<const Vrilo3Char*>(temporary.c_str()), list.list()));
        return reported;
    });
    if (!written) {
        const Text reason = lastErrorOf(*library);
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
