#include <climits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "push/DeliveredNumbers.h"

namespace QuendrixAPI::test {
namespace {

// Numbers that come out of order, joined to runs from either side and from both, with each repeat told apart, up to
// the largest number; and the numbers that the position passes are forgotten whole runs at a time.
TEST(DeliveredNumbers, TellsEachRepeatWhereverItsRunWasJoined) {
  DeliveredNumbers numbers;
  const std::vector<std::pair<int, bool>> steps = {
      {5, true}, {7, true},       {5, false},       {6, true},           {7, false}, {3, true},
      {4, true}, {3, false},      {6, false},       {10, true},          {9, true},  {9, false},
      {8, true}, {INT_MAX, true}, {INT_MAX, false}, {INT_MAX - 1, true}, {2, true},  {10, false}};
  for (const auto& [number, isNew] : steps) EXPECT_EQ(numbers.Add(number), isNew) << number;
  EXPECT_TRUE(numbers.Has(2));
  EXPECT_FALSE(numbers.Has(1));
  EXPECT_FALSE(numbers.Has(11));

  numbers.Below(10);
  EXPECT_FALSE(numbers.Has(2));
  EXPECT_TRUE(numbers.Has(INT_MAX));
  numbers.Clear();
  EXPECT_TRUE(numbers.Add(INT_MAX));
}

}  // namespace
}  // namespace QuendrixAPI::test
