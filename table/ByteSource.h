#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

// A forward-only byte source over a file (read in large chunks, so a huge file
// is never held whole and nothing after the last needed token is read) or over
// a block of memory.
class ByteSourceT {
public:
    // How many bytes of a file are read at a time.
    static constexpr size_t ChunkSize = size_t{1} << 20;

    // The file stays open and is not closed here.
    explicit ByteSourceT(std::FILE *f) : file(f), buffer(std::make_unique_for_overwrite<char[]>(ChunkSize)) {}
    explicit ByteSourceT(std::string_view text)
        : chunkStart(text.data()), cur(text.data()), end(text.data() + text.size())
    {
    }

    // Next byte without taking it, or -1 at the end.
    int Peek()
    {
        if (cur == end && !Refill())
            return -1;
        return static_cast<unsigned char>(*cur);
    }
    void Take() { ++cur; }

    // The bytes in hand from the next one on, without reading more.
    const char *Cursor() const { return cur; }
    size_t Buffered() const { return static_cast<size_t>(end - cur); }
    // n at most Buffered().
    void Skip(size_t n) { cur += n; }

    // How many bytes have been taken from the start.
    int64_t Offset() const { return chunkOffset + (cur - chunkStart); }

private:
    // Reads the next chunk; false at the end of the file, and always for memory.
    bool Refill();

    std::FILE *file = nullptr;
    // Not cleared: only the bytes read into it are ever looked at.
    std::unique_ptr<char[]> buffer;
    int64_t chunkOffset = 0;
    const char *chunkStart = nullptr;
    const char *cur = nullptr;
    const char *end = nullptr;
};
