// The file operations of the data file's saves, made to survive a power cut:
// a new file is written whole and flushed before anything takes it, and the
// folder is flushed after its names change. (Moving a file only changes the
// folder; until the folder reaches the disk, a power cut can bring back the
// file that was replaced.)
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

enum class NewFile { Written, NotCreated, Failed };

// Creates path (replacing a file of that name), has write fill it and flushes
// it. Written when all of it is on the disk. A file that breaks off is
// removed again: Failed. NotCreated when no file can be made there (a folder
// that takes no new file, a folder at that name); a disk without room even
// for a new file is Failed: the catalogue fits nowhere on it.
NewFile WriteNewFile(const char* path, bool (*write)(HANDLE file));
// The same, the file's content being size bytes.
NewFile WriteNewFileBytes(const char* path, const unsigned char* bytes, size_t size);

// Clears the attributes that would refuse a save's replacing or rewriting of
// the file at path (read-only; hidden and system, which a new file of the name
// may not drop), when it has any. A file without them, or no file, is left
// alone: most saves find none, and setting attributes costs a call each.
void ClearBlockingAttributes(const char* path);

// Flushes the folder that holds path. A folder that cannot be flushed is
// no failure: the names stand, only not yet on the disk.
void FlushFolderOf(const char* path);

// Moves from to to, replacing a file there only when replace is true, and
// flushes the folder.
bool MoveDurably(const char* from, const char* to, bool replace);

// Removes path and flushes its folder; false when there was nothing to remove
// or it could not be removed.
bool RemoveDurably(const char* path);

// The size and last write time of the file at path; false when it has none.
bool FileStamp(const char* path, uint64_t* size, uint64_t* written);
