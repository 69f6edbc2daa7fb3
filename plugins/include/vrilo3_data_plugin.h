/* The binary interface between Vrilo3 SE and data plug-in libraries: a DLL in the
 * program's "rw_plugin" folder that reads and writes the data tree in a file format of
 * its own. Plain C, so that a plug-in can be written in any language and built with any
 * compiler. docs/PLUGINS.md describes it for plug-in authors, with a complete example.
 *
 * A library qualifies when it exports isUnicode (returning a value whose low 8 bits are
 * not all zero) and the six functions getFormatName, getExtension, initDLL, readDataFile,
 * endDLL and writeDataFile, all undecorated. It may also export getLastError, and
 * convertMacro (declared in vrilo3_plugin.h). The program loads the library for one call
 * (or one initDLL/readDataFile/endDLL sequence) and frees it right after: keep no state
 * between calls.
 *
 * Strings are UTF-16 (wchar_t on Windows). A record is a folder or a data item of the
 * tree; `parentId` links describe the tree, -1 meaning the top level. */
#ifndef VRILO3_DATA_PLUGIN_H
#define VRILO3_DATA_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#include "vrilo3_plugin.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VRILO3_DATA_LIST_VERSION 1

/* Size of the buffers of getFormatName, getExtension and getLastError, in UTF-16 units. */
#define VRILO3_DATA_NAME_SIZE 512

/* Further kind bit: the folder is shown expanded (only together with a folder bit). */
#define VRILO3_KIND_EXPANDED 0x10u

/* The most folders a record may lie inside. The program refuses a list (and its own
 * readers a file) whose folders nest deeper; a plug-in's reader should refuse such a file
 * itself, with a message that names the limit. */
#define VRILO3_MAX_FOLDER_DEPTH 1000

/* A text: `length` UTF-16 units at `chars`, not counting a terminator. Texts the program
 * hands over are also zero-terminated; texts a plug-in returns need not be. A null
 * `chars` with length 0 is the empty text. */
typedef struct Vrilo3DataText {
    const Vrilo3Char* chars;
    uint32_t length;
} Vrilo3DataText;

/* One record. Times are seconds since 1970-01-01 UTC; a plug-in that does not know
 * them returns 0 and the program stamps the time of the read. An id of 0 asks the
 * program for a fresh id (no other record may then name it as parent). */
typedef struct Vrilo3DataRecord {
    uint32_t kind;    /* exactly one of VRILO3_KIND_ONETIME .. VRILO3_KIND_HISTORY, with
                          VRILO3_KIND_EXPANDED on a folder that is open */
    int32_t icon;     /* icon kind of a data item, 0..7; -1 chosen automatically */
    int32_t id;       /* unique within the list */
    int32_t parentId; /* id of a folder record of the list, or -1 */
    int32_t created;
    int32_t modified;
    Vrilo3DataText title;
    Vrilo3DataText data;    /* the pasted text with its macros; empty for folders */
    Vrilo3DataText options; /* option lines, key=value */
    /* Added in the second layout. What the plug-in read for this record and has no field
     * here (members of its file that the program does not know), in a form of the
     * plug-in's own: the program keeps it with the record and hands it back unchanged at
     * each write, and never looks inside. Empty when there is none. */
    Vrilo3DataText extra;
} Vrilo3DataRecord;

/* The size of a record of the first layout, which lacks `extra`: the smallest
 * recordSize a list may have. */
#define VRILO3_DATA_RECORD_MIN_SIZE offsetof(Vrilo3DataRecord, extra)

/* An ordered list of records: a parent comes before its children, siblings in their
 * order in the tree. `recordSize` is sizeof(Vrilo3DataRecord) as the maker of the list
 * was built; step through `records` by it, and read a field only when it is covered. */
typedef struct Vrilo3DataList {
    uint32_t structSize; /* sizeof(Vrilo3DataList) */
    uint32_t version;    /* VRILO3_DATA_LIST_VERSION */
    uint32_t recordSize; /* sizeof(Vrilo3DataRecord) */
    uint32_t count;
    const Vrilo3DataRecord* records;
    /* Added in the second layout: as a record's `extra`, for the file as a whole (such as
     * members of its top level). The program hands back what the plug-in returned for the
     * data file when it writes the whole tree again. */
    Vrilo3DataText extra;
} Vrilo3DataList;

/* The size of a list of the first layout, which lacks `extra`: the smallest structSize. */
#define VRILO3_DATA_LIST_MIN_SIZE offsetof(Vrilo3DataList, extra)

/* "isUnicode": must return a value whose low 8 bits are not zero. */
typedef int32_t(VRILO3_PLUGIN_CALL* Vrilo3IsUnicodeFunction)(void);

/* "getFormatName" and "getExtension": write a zero-terminated text of at most size - 1
 * units. The format name identifies the format in the state file (compared exactly);
 * the extension is written without a leading dot, such as "v3json". */
typedef void(VRILO3_PLUGIN_CALL* Vrilo3GetNameFunction)(Vrilo3Char* buffer, int32_t size);

/* "initDLL" is called before each readDataFile, "endDLL" after the program has copied
 * the records readDataFile returned, and also after a failed readDataFile. */
typedef void(VRILO3_PLUGIN_CALL* Vrilo3InitFunction)(void);

/* "readDataFile": reads the file at `path` (zero-terminated). `reserved` is always 0.
 * Returns the records, or null when the file cannot be read or is not of the format.
 * The list and its texts stay the plug-in's, valid until endDLL, which frees them. */
typedef const Vrilo3DataList*(VRILO3_PLUGIN_CALL* Vrilo3ReadDataFunction)(const Vrilo3Char* path, intptr_t reserved);

/* "writeDataFile": writes the records to `path` (zero-terminated), creating or
 * replacing the file; the list is the program's, valid during the call only. The
 * program hands over a temporary name beside the real file and puts the file in place
 * only after a successful write, so write to exactly the path given. Returns a value
 * whose low 8 bits are not zero on success. */
typedef int32_t(VRILO3_PLUGIN_CALL* Vrilo3WriteDataFunction)(const Vrilo3Char* path, const Vrilo3DataList* list);

/* "getLastError" (optional): after a failed readDataFile or writeDataFile, and before
 * endDLL, writes why into the buffer in the user's language (zero-terminated, at most
 * size - 1 units); an empty text when it has nothing to say. The program shows it. */
typedef void(VRILO3_PLUGIN_CALL* Vrilo3GetLastErrorFunction)(Vrilo3Char* buffer, int32_t size);

#ifdef __cplusplus
}
#endif

#endif /* VRILO3_DATA_PLUGIN_H */
