/*
 * Checks a sorted list of strings that carry an integer each: the order of the keys, both uses of
 * FindSorted and the place of equal keys.
 */
#include "runtime/sort_list.h"

#include <gtest/gtest.h>

namespace {

TEST(SortList, KeepsKeysInOrdinalCaseSensitiveOrder) {
  TSortList list;
  // Byte order puts digits before capitals and capitals before small letters, and a repeated key
  // is kept.
  for (const char* key : {"b", "B", "a", "0Label1Caption-1", "b"}) list.AddSorted(key, 7);
  std::vector<String> keys;
  for (int i = 0; i < list.Count(); ++i) keys.push_back(list[i]);
  EXPECT_EQ(keys, (std::vector<String>{"0Label1Caption-1", "B", "a", "b", "b"}));
}

TEST(SortList, FindSortedInBothModes) {
  TSortList list;
  list.AddSorted("b", 20);
  list.AddSorted("d", 40);
  list.AddSorted("f", 60);
  struct Case {
    const char* key;
    bool found;
    Integer position;
  } cases[] = {{"a", false, 0}, {"b", true, 0}, {"c", false, 1}, {"d", true, 1},
               {"e", false, 2}, {"f", true, 2}, {"g", false, 3}};
  for (const Case& c : cases) {
    // The value passed in picks the mode: -1 asks for the position, or where a missing key would
    // go. The 0 below asks for the payload, 40 for "d", which stands at position 1.
    Integer position = -1;
    EXPECT_EQ(list.FindSorted(c.key, position), c.found) << c.key;
    EXPECT_EQ(position, c.position) << c.key;
  }
  Integer payload = 0;
  ASSERT_TRUE(list.FindSorted("d", payload));
  EXPECT_EQ(payload, 40);
}

TEST(SortList, EmptyListGivesPositionZero) {
  TSortList list;
  Integer position = -1;
  EXPECT_FALSE(list.FindSorted("x", position));
  EXPECT_EQ(position, 0);
}

TEST(SortList, NewKeyGoesInFrontOfEqualOnes) {
  TSortList list;
  list.AddSorted("k", 1);
  list.AddSorted("k", 2);
  EXPECT_EQ(list.PayloadAt(0), 2);
  EXPECT_EQ(list.PayloadAt(1), 1);
}

}  // namespace
