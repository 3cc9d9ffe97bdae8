// The array types of the map and path code: CSArray, a growable array of values (the open list
// of the path search keeps node indices in one); CDArray, the growable array of pointers; and
// CArray2D, the tile grid.
#pragma once

#include "core/CVector.h"
#include "core/Object.h"

#include <algorithm>
#include <memory>
#include <vector>

// Growable array of values. The capacity starts at 8; growing to hold n elements makes room for
// n + 8, so the growth is fixed and visible through getCapacity().
template <typename T>
class CSArray : public bb::Object {
public:
    static constexpr int INITIAL_CAPACITY = 8;
    static constexpr int GROWTH = 8; // growing to n elements gives a capacity of n + GROWTH

    CSArray() : items(std::make_unique<T[]>(INITIAL_CAPACITY)) {}
    CSArray(const CSArray&) = delete;
    CSArray& operator=(const CSArray&) = delete;

    void add(T value) { insertElementAt(value, count); }

    // Inserts at position (0..count), shifting the tail up by one; refuses other positions.
    bool insertElementAt(T value, int position) {
        if (position < 0 || position > count) {
            return false;
        }
        reserve(count + 1);
        std::copy_backward(items.get() + position, items.get() + count, items.get() + count + 1);
        items[position] = value;
        ++count;
        return true;
    }

    // Removes the element at position, shifting the tail down by one; refuses other positions.
    bool removeElementAt(int position) {
        if (position < 0 || position >= count) {
            return false;
        }
        std::copy(items.get() + position + 1, items.get() + count, items.get() + position);
        --count;
        return true;
    }

    // Sets the element count to n (0 for a negative n), keeping the first elements; elements
    // that come into use read as T().
    void resize(int n) {
        if (n < 0) {
            n = 0;
        }
        reserve(n);
        for (int i = count; i < n; ++i) {
            items[i] = T();
        }
        count = n;
    }

    // Unchecked access; i must lie in 0..count-1.
    T& operator[](int i) { return items[i]; }
    T* data() { return items.get(); }
    const T& operator[](int i) const { return items[i]; }

    int getCount() const { return count; }
    int getCapacity() const { return capacity; }
    bool isEmpty() const { return count == 0; }

private:
    void reserve(int n) {
        if (n <= capacity) {
            return;
        }
        auto larger = std::make_unique_for_overwrite<T[]>(n + GROWTH);
        std::copy(items.get(), items.get() + count, larger.get());
        items = std::move(larger);
        capacity = n + GROWTH;
    }

    std::unique_ptr<T[]> items; // capacity slots, the first count in use
    int count = 0;              // elements in use
    int capacity = INITIAL_CAPACITY;
};

// The growable array of pointers of the path code.
template <typename T>
using CDArray = bb::CVector<T>;

// A cols x rows grid of T; element (col, row) lies at position col + row x cols.
template <typename T>
class CArray2D {
public:
    // The game's maps are 32 x 32 and callers rely on get() answering nothing beyond that.
    static constexpr int ACCESS_BOUND = 32;

    CArray2D(int cols, int rows)
        : cols(cols > 0 ? cols : 0), rows(rows > 0 ? rows : 0),
          cells(static_cast<size_t>(this->cols) * static_cast<size_t>(this->rows)) {}

    // The element at (col, row), or T() (null for pointers) when col or row lies outside
    // 0..31 or outside the grid.
    T get(int col, int row) const {
        if (col < 0 || row < 0 || col >= ACCESS_BOUND || row >= ACCESS_BOUND || col >= cols ||
            row >= rows) {
            return T();
        }
        return cells[col + row * cols];
    }

    // Unchecked access for the grid's owner; (col, row) must lie inside the grid.
    T& at(int col, int row) { return cells[col + row * cols]; }
    const T& at(int col, int row) const { return cells[col + row * cols]; }

    int getCols() const { return cols; }
    int getRows() const { return rows; }

private:
    int cols;             // number of columns
    int rows;             // number of rows
    std::vector<T> cells; // cols x rows elements, row after row
};
