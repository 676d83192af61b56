// The one growable array.
#include <gtest/gtest.h>

#include <vector>

#include "engine/SimpleArray.h"

namespace {

// Reads through size() and get() alone, so a comparison covers the elements in use and not the
// spare capacity.
std::vector<int32_t> contents(const SimpleArray<int32_t>& array)
{
    std::vector<int32_t> values;
    for (int32_t i = 0; i < array.size(); ++i) values.push_back(array.get(i));
    return values;
}

TEST(SimpleArrayTest, GrowsByDoublingAndKeepsWhatItHolds)
{
    SimpleArray<int32_t> array(256);
    for (int32_t i = 0; i < 256; ++i) array.add(i);
    EXPECT_EQ(array.getCapacity(), 256u);
    // The 257th element finds 256 places taken; the loop below checks that the doubled room still
    // holds the old values.
    array.add(256);
    EXPECT_EQ(array.getCapacity(), 512u);
    ASSERT_EQ(array.size(), 257);
    for (int32_t i = 0; i < 257; ++i) EXPECT_EQ(array.get(i), i);
}

TEST(SimpleArrayTest, AnArrayWithoutRoomGrowsOneTwoFourEight)
{
    // Doubling zero gives zero, so the first add has to make room for one. The fourth add fits
    // into 4 places, and the fifth doubles them to 8.
    SimpleArray<int32_t> array(0);
    std::vector<uint32_t> capacities;
    for (int32_t i = 0; i < 5; ++i) {
        array.add(i);
        capacities.push_back(array.getCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 2, 4, 4, 8}));
}

TEST(SimpleArrayTest, RemoveShiftsLaterElementsAndRefusesIndexesOutOfRange)
{
    SimpleArray<int32_t> array(4);
    for (int32_t value : {10, 20, 30, 40}) array.add(value);
    EXPECT_TRUE(array.remove(2));
    EXPECT_EQ(contents(array), (std::vector<int32_t>{10, 20, 40}));
    // Three elements are left, so index 3, in range before the removal, is now one past the end.
    EXPECT_FALSE(array.remove(3));
    EXPECT_FALSE(array.remove(-1));
    EXPECT_EQ(contents(array), (std::vector<int32_t>{10, 20, 40}));
    array.set(0, 11);
    EXPECT_EQ(array.get(0), 11);
}

TEST(SimpleArrayTest, ClearKeepsTheRoom)
{
    SimpleArray<int32_t> array(2);
    for (int32_t i = 0; i < 3; ++i) array.add(i);
    array.clear();
    EXPECT_EQ(array.size(), 0);
    array.add(7);
    // The third add doubled 2 to 4, and clear() left that alone.
    EXPECT_EQ(array.getCapacity(), 4u);
    EXPECT_EQ(contents(array), std::vector<int32_t>{7});
}

}  // namespace
