/*
 * Checks that a handle table gives out opaque values that resolve only while their object is
 * registered, and only as the type they were inserted with. A handle combines a type tag, a slot
 * and a generation, so reusing a slot does not revive old handles. The tables here are local to
 * each test, apart from the process-wide one in the last test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/base/handle_table.h"

namespace {

using px::HandleTable;
using px::HandleType;

TEST(HandleTable, LiveHandlesLookUpOnlyAsTheirOwnType) {
  HandleTable table;
  int bitmap = 0, pen = 0;
  uintptr_t hBitmap = table.Insert(HandleType::Bitmap, &bitmap);
  uintptr_t hPen = table.Insert(HandleType::Pen, &pen);
  ASSERT_NE(hBitmap, 0u);
  ASSERT_NE(hPen, 0u);
  EXPECT_NE(hBitmap, hPen);
  EXPECT_EQ(table.Lookup(hBitmap, HandleType::Bitmap), &bitmap);
  EXPECT_EQ(table.Lookup(hPen, HandleType::Pen), &pen);
  // A live handle asked for under the wrong type fails just like an invalid one. LookupAny skips
  // the type check and reports the type instead.
  EXPECT_EQ(table.Lookup(hBitmap, HandleType::Pen), nullptr);
  EXPECT_EQ(table.TypeOf(hPen), HandleType::Pen);
  HandleType type = HandleType::None;
  EXPECT_EQ(table.LookupAny(hBitmap, &type), &bitmap);
  EXPECT_EQ(type, HandleType::Bitmap);
  EXPECT_EQ(table.LiveCount(), 2u);
}

TEST(HandleTable, StaleHandleFailsAfterItsSlotIsReused) {
  HandleTable table;
  int first = 0, second = 0;
  uintptr_t hOld = table.Insert(HandleType::Brush, &first);
  EXPECT_TRUE(table.Remove(hOld));
  EXPECT_FALSE(table.Remove(hOld));  // twice
  EXPECT_EQ(table.Lookup(hOld, HandleType::Brush), nullptr);
  uintptr_t hNew = table.Insert(HandleType::Brush, &second);  // same slot, next generation
  EXPECT_NE(hNew, hOld);
  // The lookup is repeated now that the slot is occupied again: a check of the slot alone would
  // return the second object here.
  EXPECT_EQ(table.Lookup(hOld, HandleType::Brush), nullptr);
  EXPECT_EQ(table.TypeOf(hOld), HandleType::None);
  EXPECT_EQ(table.LookupAny(hOld, nullptr), nullptr);
  EXPECT_FALSE(table.Remove(hOld));
  EXPECT_EQ(table.Lookup(hNew, HandleType::Brush), &second);
  EXPECT_EQ(table.LiveCount(), 1u);
}

TEST(HandleTable, ForgedValuesFail) {
  HandleTable table;
  int object = 0;
  uintptr_t h = table.Insert(HandleType::Font, &object);
  // The low 8 bits hold the type tag and the next 24 the slot, with the generation above them.
  // Adding 1 << 8 therefore moves to the next slot, and flipping bit 40 changes only the
  // generation.
  const uintptr_t forged[] = {
      0,
      1,
      UINTPTR_MAX,
      reinterpret_cast<uintptr_t>(&object),  // a raw address is no handle
      h ^ 0xFF,                               // other type tag
      h + (uintptr_t(1) << 8),                // slot that does not exist
      h ^ (uintptr_t(1) << 40),               // other generation
      h & ~(uintptr_t(0xFFFFFF) << 8),        // slot field zero
  };
  for (uintptr_t value : forged) {
    EXPECT_EQ(table.Lookup(value, HandleType::Font), nullptr) << std::hex << value;
    EXPECT_EQ(table.LookupAny(value, nullptr), nullptr) << std::hex << value;
    EXPECT_EQ(table.TypeOf(value), HandleType::None) << std::hex << value;
    EXPECT_FALSE(table.Remove(value)) << std::hex << value;
  }
  // The attempts, including the failed removals, must not have disturbed the real handle.
  EXPECT_EQ(table.Lookup(h, HandleType::Font), &object);
}

TEST(HandleTable, ManyInsertsAndRemovesKeepHandlesDistinct) {
  HandleTable table;
  std::vector<int> objects(64);
  std::set<uintptr_t> seen;
  // Four rounds of 64 objects give 256 handles in all. Every round starts with an empty table, yet
  // even the same object at the same address must get a new value.
  for (int round = 0; round < 4; ++round) {
    std::vector<uintptr_t> handles;
    for (int& object : objects) {
      uintptr_t h = table.Insert(HandleType::Region, &object);
      EXPECT_TRUE(seen.insert(h).second);  // never a value handed out before
      handles.push_back(h);
    }
    for (size_t i = 0; i < handles.size(); ++i) EXPECT_EQ(table.Lookup(handles[i], HandleType::Region), &objects[i]);
    for (uintptr_t h : handles) EXPECT_TRUE(table.Remove(h));
  }
  EXPECT_EQ(table.LiveCount(), 0u);
}

TEST(HandleTable, CountsFollowEachTypeAndNameWhatChanged) {
  HandleTable table;
  int objects[3] = {};
  // The counts are a snapshot: this one must stay all zero while the table fills, or the
  // comparison below would find no change.
  const px::HandleCounts empty = table.CountsByType();
  uintptr_t hDc = table.Insert(HandleType::DC, &objects[0]);
  uintptr_t hBitmap = table.Insert(HandleType::Bitmap, &objects[1]);
  table.Insert(HandleType::Bitmap, &objects[2]);
  const px::HandleCounts full = table.CountsByType();
  EXPECT_EQ(full[HandleType::DC], 1u);
  EXPECT_EQ(full[HandleType::Bitmap], 2u);
  EXPECT_EQ(full[HandleType::Brush], 0u);
  // Types whose count did not change, such as Brush, are left out. Bitmap comes before DC although
  // the DC was inserted first, so the order is not that of insertion.
  EXPECT_EQ(px::DescribeHandleChanges(empty, full), "Bitmap 0 -> 2, DC 0 -> 1");
  EXPECT_FALSE(table.Remove(hDc ^ 0xFF));  // a failed remove counts nothing
  EXPECT_TRUE(table.Remove(hDc));
  EXPECT_TRUE(table.Remove(hBitmap));
  EXPECT_EQ(table.CountsByType()[HandleType::Bitmap], 1u);
  EXPECT_EQ(px::DescribeHandleChanges(full, full), "");
  EXPECT_EQ(table.CountsByType()[HandleType::DC], 0u);
}

// Both calls must return a reference to the same object, since a handle made through one table
// would mean nothing in another.
TEST(HandleTable, ProcessTableIsOne) { EXPECT_EQ(&px::Handles(), &px::Handles()); }

}  // namespace
