#pragma once

#include <cstddef>
#include <functional>
#include <string>

// What AtomicReplace does with a name that holds something other than a
// regular file (a device, a FIFO, or a link to one).
enum class NonRegularTargetT {
    Refuse,       // fails with NotRegularFile
    WriteInPlace, // writes onto it, so that it stays what it is
};

// Where a writer's bytes go: a fresh temporary file that is renamed into place
// only when all went well, or a device or a FIFO, on which whatever a failed
// write wrote stays written.
enum class WrittenFileT { Temporary, InPlace };

// Writes a file's content onto an open descriptor, which it leaves open;
// false on any failure. It may be called for either kind of file.
using DescriptorWriterT = std::function<bool(int fd, WrittenFileT file)>;

enum class ReplaceFailureT {
    None,
    NotRegularFile,        // a folder; with Refuse also a device or a FIFO
    ReadOnly,              // an existing file that its owner may not write
    CannotOpen,            // a device or a FIFO (one without a reader) in place
    CannotCreateTemporary, // no file can be made beside the target
    CannotWrite,           // the writer, the sync or the close failed
    CannotReplace,         // the temporary file could not be renamed over the target
};

struct ReplaceResultT {
    ReplaceFailureT failure = ReplaceFailureT::None;
    // Empty on success, else a lower-case phrase for the user, such as
    // "cannot write the file" or "the file is read-only".
    std::string reason;

    bool Failed() const { return failure != ReplaceFailureT::None; }
};

// Writes a file under `path` so that a failure leaves an existing file of
// that name whole. The content goes to a temporary file beside the file
// replaced, is synced and renamed over it; on any failure the temporary file
// is removed. The replacement keeps the old file's permission bits (a 0444
// file stays 0444; set-user-ID and the like are no right of a file rewritten
// by whoever saves it) and, where the process may give them, its owner and
// group; a new file gets 0666 less the umask. Through a symbolic link, the
// file it names is replaced, or created when it does not exist yet, and the
// link stays. The temporary file's name fits wherever the name does. A file that
// its owner may not write is not replaced. Names are the file system's bytes,
// used as they are.
//
// A device or a FIFO is refused or, with WriteInPlace, opened without blocking
// (so that a FIFO without a reader fails at once instead of waiting for one)
// and written in place with blocking writes (a slow reader is waited for);
// renaming over it would put a regular file in its place, as root over
// /dev/null. A folder is never replaced.
ReplaceResultT AtomicReplace(const std::string &path, const DescriptorWriterT &writeContent,
                             NonRegularTargetT nonRegular);

// The file that AtomicReplace writes for `path`: through a chain of symbolic
// links the file the last one names, existing or not (a link relative to its
// own folder followed from there); else `path` itself.
std::string SavedFile(const std::string &path);

// Writes all `n` bytes to `fd`, again after an interrupted call; false when a
// write fails or takes no byte.
bool WriteAllBytes(int fd, const char *bytes, std::size_t n);
