#include "ByteSource.h"

bool ByteSourceT::Refill()
{
    if (!file)
        return false;
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    if (got == 0) {
        file = nullptr;
        return false;
    }
    chunkOffset += end - chunkStart;
    chunkStart = cur = buffer.data();
    end = cur + got;
    return true;
}
