/*
 * Loads a file chunk by chunk into one reused buffer.
 */
#include "table/ByteSource.h"

bool ByteSourceT::Refill()
{
    if (!file)
        return false;
    const size_t got = std::fread(buffer.get(), 1, ChunkSize, file);
    if (got == 0) {
        file = nullptr;
        return false;
    }
    // Counts the old chunk before the pointers are reset, so Offset() runs on across chunks.
    chunkOffset += end - chunkStart;
    chunkStart = cur = buffer.get();
    end = cur + got;
    return true;
}
