// Growable array of pointers, the list type of the path code (CDArray is the same template).
// It does not own what it points to: the owner of the elements frees them, for instance with
// deleteAll(). The capacity starts at 8; a full array grows to count + 9, so the growth is the
// same on every platform and visible through getCapacity().
#pragma once

#include "core/Object.h"

#include <algorithm>
#include <memory>

namespace bb {

template <typename T>
class CVector : public Object {
public:
    static constexpr int INITIAL_CAPACITY = 8;
    static constexpr int GROWTH = 9; // a full array grows to count + GROWTH

    CVector() : items(std::make_unique<T*[]>(INITIAL_CAPACITY)) {}
    // A copy would share the pointees with no clear owner.
    CVector(const CVector&) = delete;
    CVector& operator=(const CVector&) = delete;

    // Appends the pointer (null is stored like any other value).
    void add(T* p) {
        if (count == capacity) {
            grow(count + GROWTH);
        }
        items[count++] = p;
    }

    // The element at i, or null when i is outside 0..count-1.
    T* get(int i) const { return i >= 0 && i < count ? items[i] : nullptr; }
    // Unchecked access; i must lie in 0..count-1.
    T* operator[](int i) const { return items[i]; }
    T* last() const { return get(count - 1); }

    // Takes the last element off the array and returns it (null when the array is empty); the
    // caller becomes responsible for it.
    T* removeLast() { return count > 0 ? items[--count] : nullptr; }
    // Forgets every element without freeing it; the capacity stays.
    void clear() { count = 0; }
    // Frees every element and empties the array; for arrays that own their elements.
    void deleteAll() {
        for (int i = 0; i < count; ++i) {
            sDelete(items[i]);
        }
        count = 0;
    }

    int getCount() const { return count; }
    int getCapacity() const { return capacity; }
    bool isEmpty() const { return count == 0; }

    T* const* begin() const { return items.get(); }
    T* const* end() const { return items.get() + count; }

private:
    void grow(int newCapacity) {
        auto larger = std::make_unique_for_overwrite<T*[]>(newCapacity);
        std::copy(items.get(), items.get() + count, larger.get());
        items = std::move(larger);
        capacity = newCapacity;
    }

    std::unique_ptr<T*[]> items; // capacity slots, the first count in use
    int count = 0;               // elements in use
    int capacity = INITIAL_CAPACITY;
};

} // namespace bb
