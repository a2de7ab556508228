#pragma once

#include <juce_core/juce_core.h>

#include <memory>

//==============================================================================
/**
    The bytes of one bank, read in place where they already are (the banks
    embedded in the plug-in, a cache file read once) and shared by every store
    that loaded the same bank, until a store changes them: then it takes a
    private copy first (copy-on-write), and only that store sees the change.

    Shared bytes never change while anyone views them; the keeper holds what
    they live in (the bank that owns them) for as long as a view exists.

    Reading through the const interface never copies. Every changing call,
    the non-const getData() included, makes the bytes private first.
*/
class BankBytes
{
public:
    BankBytes() = default;
    BankBytes (const BankBytes& other)                  { *this = other; }
    BankBytes& operator= (const BankBytes& other);

    //==============================================================================
    const void* getData() const noexcept                { return bytes; }
    size_t getSize() const noexcept                     { return size; }
    bool isEmpty() const noexcept                       { return size == 0; }
    char operator[] (size_t index) const noexcept       { return bytes[index]; }
    const char* begin() const noexcept                  { return bytes; }
    const char* end() const noexcept                    { return bytes + size; }

    bool operator== (const BankBytes& other) const noexcept;
    bool operator!= (const BankBytes& other) const noexcept         { return ! operator== (other); }
    bool matches (const void* data, size_t numBytes) const noexcept;

    juce::MemoryBlock toMemoryBlock() const             { return { bytes, size }; }

    //==============================================================================
    /** True while the bytes are viewed in place rather than owned. */
    bool isShared() const noexcept                      { return keeper != nullptr; }

    /** True when both view the same shared bytes. */
    bool sharesWith (const BankBytes& other) const noexcept
    {
        return isShared() && keeper == other.keeper && bytes == other.bytes && size == other.size;
    }

    /** Views bytes that must stay unchanged while keeper lives. */
    void viewShared (const void* data, size_t numBytes, std::shared_ptr<const void> keeperOfBytes);

    /** Takes the block as this store's own bytes. */
    void adopt (juce::MemoryBlock&& block);

    /** Replaces shared bytes by a private copy (nothing happens when they
        are private already). */
    void makePrivate();

    /** The same, copying into room when it has the bytes' size (a block
        another store gave up, whose pages the process already has) rather
        than into a block fresh from the allocator. */
    void makePrivate (juce::MemoryBlock&& room);

    /** Gives up the private block, leaving these bytes empty (and nothing
        when they are shared). */
    juce::MemoryBlock releaseOwn();

    //==============================================================================
    // Changes: each takes a private copy first when the bytes are shared.

    void* getData();
    void reset();
    void insert (const void* data, size_t numBytes, size_t insertPosition);
    void removeSection (size_t startByte, size_t numBytesToRemove);

private:
    juce::MemoryBlock own;
    const char* bytes = nullptr;
    size_t size = 0;
    std::shared_ptr<const void> keeper;     // set while the bytes are shared

    void pointAtOwn() noexcept;
};

bool operator== (const juce::MemoryBlock& block, const BankBytes& bank) noexcept;
bool operator== (const BankBytes& bank, const juce::MemoryBlock& block) noexcept;
