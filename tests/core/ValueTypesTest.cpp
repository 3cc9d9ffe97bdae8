// Vectors, the isometric projection, object ids and random numbers.
#include "core/CTools.h"
#include "core/IsoUtl.h"
#include "core/Object.h"
#include "core/Vector3.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(Vector3, LengthDistanceAndInPlaceOperations) {
    Vector3 a(3, 4, 12);
    // 9 + 16 + 144 = 169, the square of 13.
    EXPECT_FLOAT_EQ(a.len(), 13);
    EXPECT_FLOAT_EQ(a.dist(Vector3(0, 0, 0)), 13);
    // dist2 is the squared distance: the points differ by 12 in z only, which gives 144.
    EXPECT_FLOAT_EQ(a.dist2(Vector3(3, 4, 0)), 144);

    a.sub(Vector3(3, 4, 2));
    EXPECT_EQ(a, Vector3(0, 0, 10));
    a.nor();
    EXPECT_EQ(a, Vector3(0, 0, 1));

    Vector3 zero;
    // A vector of length 0 has no direction and must stay as it is; dividing by its length would
    // give NaN.
    zero.nor();
    EXPECT_EQ(zero, Vector3(0, 0, 0));
}

TEST(IsoUtl, HeightFactorIsTheSinglePrecisionValue) {
    EXPECT_EQ(bb::IsoUtl::K, 0.6123724f);
}

TEST(IsoUtl, ScreenToIsoInvertsIsoToScreenOnTheGround) {
    const bb::CPoint3D cases[] = {{0, 0, 0}, {64, 0, 0}, {0, 0, 64}, {1984, 0, 128}, {-5, 0, 7.5f}};
    for (const bb::CPoint3D& iso : cases) {
        bb::CPoint2D screen;
        bb::IsoUtl::isoToScreen(iso, screen);
        // Starting from 1 in each coordinate shows that screenToIso writes all three, y included.
        bb::CPoint3D back{1, 1, 1};
        bb::IsoUtl::screenToIso(screen, back);
        EXPECT_FLOAT_EQ(back.x, iso.x);
        EXPECT_EQ(back.y, 0);
        EXPECT_FLOAT_EQ(back.z, iso.z);
    }
    bb::CPoint2D lifted;
    bb::IsoUtl::isoToScreen({10, 100, 20}, lifted);
    // x is 10 - 20, and y is half of 10 + 20 plus the height times K.
    EXPECT_FLOAT_EQ(lifted.x, -10);
    EXPECT_FLOAT_EQ(lifted.y, 100 * bb::IsoUtl::K + 15);
}

TEST(Object, IdsCountUpByOneWhateverTheClass) {
    struct Other : bb::Object {};
    bb::Object first;
    Other second;
    // A copy gets an id of its own instead of the original's, so it takes the third number in the
    // row.
    bb::Object copy(first);
    EXPECT_EQ(second.getID(), first.getID() + 1);
    EXPECT_EQ(copy.getID(), first.getID() + 2);
}

TEST(CTools, GetRandStaysWithinInclusiveBounds) {
    srand48(7);
    // Both ends of the range must turn up at least once in the 200 draws.
    bool seen[2] = {false, false};
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(CTools::getRand(5, 5), 5);
        const int bit = CTools::getRand(0, 1);
        // ASSERT because bit is used as an index into seen on the next line.
        ASSERT_TRUE(bit == 0 || bit == 1);
        seen[bit] = true;
        const int wide = CTools::getRand(-3, 40);
        EXPECT_GE(wide, -3);
        EXPECT_LE(wide, 40);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    EXPECT_EQ(CTools::getRand(9, 2), 2); // an empty range clamps to max, never divides by zero
}
