/* The binary interface between Vrilo3 SE and macro plug-in libraries, plain C so that a
 * plug-in can be written in any language and built with any compiler. docs/PLUGINS.md
 * describes it for plug-in authors.
 *
 * A macro plug-in is a DLL that exports one function named "VriloPlugIn". An item text
 * such as "<vriloMACRO>$PLUG-IN<plugin\v3macro.dll,uuid>$PLUG-IN</vriloMACRO>" loads the
 * library, calls the function with the parameter "uuid" and pastes what it wrote into
 * `result`.
 *
 * Strings are zero-terminated UTF-16 (wchar_t on Windows). Every struct starts with its
 * size in bytes and a version, so that later versions can add fields at the end: a
 * plug-in reads a field only when `structSize` covers it. */
#ifndef VRILO3_PLUGIN_H
#define VRILO3_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
typedef char16_t Vrilo3Char;
#else
typedef uint_least16_t Vrilo3Char;
#endif

#if defined(_WIN32) && !defined(_WIN64)
#define VRILO3_PLUGIN_CALL __cdecl
#else
#define VRILO3_PLUGIN_CALL
#endif

#define VRILO3_PLUGIN_ENTRY_VERSION 1
#define VRILO3_PLUGIN_TARGET_VERSION 1

/* Smallest result buffer the program hands over, in UTF-16 units; it grows to five
 * times the parameter's length for long parameters. */
#define VRILO3_PLUGIN_MIN_RESULT_SIZE 10240

/* Kind bits of an entry. */
#define VRILO3_KIND_ONETIME 0x01u
#define VRILO3_KIND_PERMANENT 0x02u
#define VRILO3_KIND_FOLDER 0x04u
#define VRILO3_KIND_HISTORY 0x08u

/* The item being pasted (read-only; valid only during the call). */
typedef struct Vrilo3PluginEntry {
    uint32_t structSize; /* sizeof(Vrilo3PluginEntry) as the program was built */
    uint32_t version;    /* VRILO3_PLUGIN_ENTRY_VERSION */
    uint32_t kind;       /* VRILO3_KIND_* bits */
    int32_t icon;        /* icon kind, -1 when chosen automatically */
    int32_t id;
    int32_t parentId; /* -1 for a top-level item */
    int32_t created;  /* seconds since 1970-01-01 UTC */
    int32_t modified; /* seconds since 1970-01-01 UTC */
    const Vrilo3Char* title;
    const Vrilo3Char* data;    /* the item's text before expansion */
    const Vrilo3Char* options; /* the item's option lines, key=value */
} Vrilo3PluginEntry;

/* The window the text is pasted into (read-only; valid only during the call). */
typedef struct Vrilo3PluginTarget {
    uint32_t structSize;   /* sizeof(Vrilo3PluginTarget) */
    uint32_t version;      /* VRILO3_PLUGIN_TARGET_VERSION */
    uint64_t activeWindow; /* HWND of the target's top-level window, 0 when unknown */
    uint64_t focusWindow;  /* HWND of its focused control, 0 when unknown */
} Vrilo3PluginTarget;

/* The export "VriloPlugIn". `result` holds `resultSize` UTF-16 units and starts as an
 * empty string; the function leaves a zero-terminated text in it (the program cuts at
 * resultSize - 1 whatever happens). Called on the program's user-interface thread, which
 * waits for it: return quickly. */
typedef void(VRILO3_PLUGIN_CALL* Vrilo3MacroPluginFunction)(const Vrilo3Char* parameter, Vrilo3Char* result,
                                                            int32_t resultSize, const Vrilo3PluginEntry* entry,
                                                            const Vrilo3PluginTarget* target);

/* The optional export "convertMacro" of a data plug-in, used when the macro mode names
 * its format: it expands the whole text itself. `data`, `selection` and `clipboard` are
 * read-only; a result whose low 8 bits are not all zero means `result` holds the
 * zero-terminated expanded text, zero means "expand it yourself". */
typedef int32_t(VRILO3_PLUGIN_CALL* Vrilo3ConvertMacroFunction)(const Vrilo3Char* data, Vrilo3Char* result,
                                                                int32_t resultSize, const Vrilo3Char* selection,
                                                                const Vrilo3Char* clipboard);

#ifdef __cplusplus
}
#endif

#endif /* VRILO3_PLUGIN_H */
