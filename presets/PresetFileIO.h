#pragma once
// Reading and writing whole files for the program, bank and preset source
// files. Readers accept only regular files up to a size limit and check every
// seek and read. Writers write a temporary file in the target's folder and
// rename it over the target only when every byte was written and the file
// closed without error; a symbolic link as target is resolved first and the
// target's permissions are kept. A writer that answers false has left any
// existing file untouched. Any thread; no shared state.

#include <cstddef>
#include <cstdint>
#include <vector>

class StateBlob;

// Files larger than this are not read.
constexpr long long kMaxPresetFileBytes = 64LL * 1024 * 1024;

// Replaces blob's contents with the whole file; false (blob emptied) for an
// empty or null path, a file that cannot be opened, is not a regular file,
// is larger than the limit or cannot be read in full.
bool ReadWholeFile(const char* path, StateBlob* blob);

// Writes n bytes as the file's whole contents, as described above.
bool WriteFileAtomically(const char* path, const void* bytes, size_t n);
