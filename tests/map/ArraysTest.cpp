// The growable arrays keep fixed growth rules; the grid answers nothing outside 0..31.
#include "core/CVector.h"
#include "map/CArray.h"

#include <gtest/gtest.h>

namespace {

// The list starts with room for 8. Adding to a full list makes the capacity count + 9: the ninth
// element gives 8 + 9 = 17, the eighteenth 17 + 9 = 26.
TEST(CVector, GrowsToCountPlusNineWhenFull) {
    // Elements added -> capacity afterwards.
    const std::vector<std::pair<int, int>> cases = {{0, 8}, {8, 8}, {9, 17}, {17, 17}, {18, 26}};
    for (auto [added, capacity] : cases) {
        bb::CVector<int> list;
        // Sized once up front, since the list holds addresses into this vector and a reallocation
        // would leave them dangling. The list must not delete these elements.
        std::vector<int> values(added);
        for (int& v : values) {
            list.add(&v);
        }
        EXPECT_EQ(list.getCapacity(), capacity) << added << " added";
        ASSERT_EQ(list.getCount(), added);
        for (int i = 0; i < added; ++i) {
            // Compares addresses, because the values are all 0 and would not show a mix-up.
            EXPECT_EQ(list[i], &values[i]) << "order kept across growth";
        }
    }
}

TEST(CVector, RemoveLastAndDeleteAll) {
    bb::CVector<int> list;
    EXPECT_EQ(list.removeLast(), nullptr);
    EXPECT_EQ(list.get(0), nullptr);
    for (int i = 0; i < 3; ++i) {
        // Allocated one by one because deleteAll() deletes the elements.
        list.add(new int(i));
    }
    int* last = list.removeLast();
    EXPECT_EQ(*last, 2);
    // removeLast() hands the element over, so the caller frees it and deleteAll() no longer sees
    // it.
    delete last;
    EXPECT_EQ(list.getCount(), 2);
    EXPECT_EQ(list.get(2), nullptr);
    list.deleteAll(); // ASan reports a leak or double free here
    EXPECT_TRUE(list.isEmpty());
}

TEST(CSArray, GrowsToRequiredCountPlusEight) {
    CSArray<int> a;
    EXPECT_EQ(a.getCapacity(), 8);
    for (int i = 0; i < 9; ++i) {
        a.add(i);
    }
    // Growth counts from the size needed, not the old one: the ninth element needs 9, and 9 + 8 =
    // 17. Likewise resize(20) gives 28.
    EXPECT_EQ(a.getCapacity(), 17);
    a.resize(20);
    EXPECT_EQ(a.getCapacity(), 28);
    EXPECT_EQ(a[8], 8) << "resize keeps the first elements";
    EXPECT_EQ(a[19], 0) << "new elements read as zero";
    a.resize(5);
    EXPECT_EQ(a.getCount(), 5);
    EXPECT_EQ(a.getCapacity(), 28) << "shrinking keeps the room";
    EXPECT_EQ(a[4], 4);
}

TEST(CSArray, InsertAndRemoveShiftTheTail) {
    CSArray<int> a;
    for (int v : {1, 2, 4}) {
        a.add(v);
    }
    // The array goes from 1 2 4 to 1 2 3 4, then to 0 1 2 3 4. Index 6 is past the count of 5 and
    // is refused.
    EXPECT_TRUE(a.insertElementAt(3, 2));
    EXPECT_TRUE(a.insertElementAt(0, 0));
    EXPECT_FALSE(a.insertElementAt(9, 6)) << "past the end";
    EXPECT_FALSE(a.insertElementAt(9, -1));
    EXPECT_TRUE(a.removeElementAt(1));
    // Four elements are left after the removal, so the last valid index is 3.
    EXPECT_FALSE(a.removeElementAt(4));
    std::vector<int> got;
    for (int i = 0; i < a.getCount(); ++i) {
        got.push_back(a[i]);
    }
    EXPECT_EQ(got, (std::vector<int>{0, 2, 3, 4}));
}

TEST(CArray2D, GetIsNullOutsideTheGridAndBeyond31) {
    struct Case {
        int cols, rows, col, row;
        bool found;
    };
    const Case cases[] = {
        {32, 32, 0, 0, true},   {32, 32, 31, 31, true}, {32, 32, 32, 0, false},
        {32, 32, 0, 32, false}, {32, 32, -1, 0, false}, {32, 32, 0, -1, false},
        {8, 4, 7, 3, true},     {8, 4, 8, 0, false},    {8, 4, 0, 4, false},
        {40, 40, 31, 31, true}, {40, 40, 32, 5, false}, {40, 40, 5, 35, false},
    };
    for (const Case& c : cases) {
        CArray2D<int*> grid(c.cols, c.rows);
        int marker = 0;
        // Fills the whole grid, so a null answer means the position was refused and not that the
        // cell was empty. In the 40 x 40 grid, at() reaches cells that get() will not return.
        for (int row = 0; row < c.rows; ++row) {
            for (int col = 0; col < c.cols; ++col) {
                grid.at(col, row) = &marker;
            }
        }
        EXPECT_EQ(grid.get(c.col, c.row) != nullptr, c.found)
            << c.cols << "x" << c.rows << " grid at (" << c.col << ", " << c.row << ")";
    }
}

} // namespace
