#pragma once

#include <cstddef>

//==============================================================================
/**
    A fixed block of zero bytes taken as pages straight from the system: the
    system hands a page over only when it is first written, so a large block
    that is mostly never used costs nothing.

    The allocator's calloc gives that only until a block of the size has been
    freed. After that it serves such blocks from its heap, whose pages have
    been written before, and a later instance's blocks take the room of the
    ones it would have reused. Elsewhere than on Linux and macOS the block
    comes from calloc.

    Any thread; the block lives as long as this object.
*/
class FreshPages
{
public:
    /** Throws std::bad_alloc when the system gives no pages. */
    explicit FreshPages (size_t numBytes);
    ~FreshPages();

    void* get() const noexcept          { return block; }

    FreshPages (const FreshPages&) = delete;
    FreshPages& operator= (const FreshPages&) = delete;

private:
    size_t bytes;
    void* block;
};
