// A growable array of 4-byte values that keeps its room between uses.
#pragma once

#include <cstdint>
#include <cstring>

// Values in use sit at the front of one owned block: `count` of them, with room for `capacity`.
// Removing and clearing only lower the count, so the block never shrinks and later adds reuse it.
// Copying is deleted because two objects would otherwise delete the same block.
template <class Element>
class SimpleArray {
    static_assert(sizeof(Element) == 4, "elements are copied as raw 4-byte values");

public:
    explicit SimpleArray(uint32_t initialCapacity)
        : data(new Element[initialCapacity]), count(0), capacity(initialCapacity)
    {
    }
    ~SimpleArray() { delete[] data; }
    SimpleArray(const SimpleArray&) = delete;
    SimpleArray& operator=(const SimpleArray&) = delete;

    void add(Element value)
    {
        ensureCapacity(static_cast<uint32_t>(count) + 1);
        data[count++] = value;
    }
    // The caller gives an index below size().
    Element get(int32_t index) const { return data[index]; }
    void set(int32_t index, Element value) { data[index] = value; }
    bool remove(int32_t index)
    {
        // As unsigned, a negative index becomes a huge one, so this single test rejects both ends.
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(count)) return false;
        std::memmove(data + index, data + index + 1, (count - index - 1) * sizeof(Element));
        --count;
        return true;
    }
    int32_t size() const { return count; }
    uint32_t getCapacity() const { return capacity; }
    void clear() { count = 0; }

    void ensureCapacity(uint32_t needed)
    {
        if (needed <= capacity) return;
        // Doubling 0 stays 0, so the needed size takes over there: capacity 0 and needed 1 give 1,
        // while capacity 4 and needed 5 give 8.
        uint32_t grown = capacity * 2;
        if (grown < needed) grown = needed;
        Element* larger = new Element[grown];
        if (capacity) std::memcpy(larger, data, capacity * sizeof(Element));
        delete[] data;
        data = larger;
        capacity = grown;
    }

private:
    Element* data;
    int32_t count;
    uint32_t capacity;
};
