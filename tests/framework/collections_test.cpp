/*
 * Runs the framework's array, list and map classes through short sequences of changes and compares
 * the contents with results worked out by hand. Lists and maps are walked with a POSITION that
 * each step advances and that becomes null at the end. Bad indexes and empty lists are reported by
 * a thrown CInvalidArgException pointer, which the catching code must Delete.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/afx.h"

namespace {

// The element type comes from what GetHead returns, without its reference, since a vector cannot
// hold references. An empty list gives a null head position and so an empty vector.
template <class List>
std::vector<typename std::remove_reference_t<decltype(std::declval<List&>().GetHead())>> Contents(List& list) {
  std::vector<std::remove_reference_t<decltype(list.GetHead())>> items;
  for (POSITION pos = list.GetHeadPosition(); pos;) items.push_back(list.GetNext(pos));
  return items;
}

TEST(Collections, ByteArrayGrowsWithZeroBytes) {
  CByteArray bytes;
  EXPECT_TRUE(bytes.IsKindOf(RUNTIME_CLASS(CObject)));
  bytes.SetAtGrow(3, 7);
  ASSERT_EQ(bytes.GetSize(), 4);
  EXPECT_EQ(std::vector<BYTE>(bytes.GetData(), bytes.GetData() + 4), (std::vector<BYTE>{0, 0, 0, 7}));
  bytes[1] = 5;
  bytes.SetAt(0, 9);
  // Inserts the value 2 twice at index 1, turning {9, 5, 0, 7} into {9, 2, 2, 5, 0, 7}. Removing
  // three from index 1 then leaves {9, 0, 7}.
  bytes.InsertAt(1, 2, 2);
  EXPECT_EQ(std::vector<BYTE>(bytes.GetData(), bytes.GetData() + bytes.GetSize()),
            (std::vector<BYTE>{9, 2, 2, 5, 0, 7}));
  bytes.RemoveAt(1, 3);
  EXPECT_EQ(bytes.GetAt(1), 0);
  bytes.SetSize(1);
  EXPECT_EQ(bytes.GetUpperBound(), 0);
  bytes.RemoveAll();
  EXPECT_TRUE(bytes.IsEmpty());
}

TEST(Collections, ArraysRefuseIndexesOutsideThem) {
  CStringArray strings;
  strings.Add("a");
  struct Case {
    void (*op)(CStringArray&);
  } cases[] = {
      {[](CStringArray& s) { s.GetAt(1); }},  {[](CStringArray& s) { s.GetAt(-1); }},
      {[](CStringArray& s) { s.SetAt(5, "x"); }}, {[](CStringArray& s) { s.RemoveAt(0, 2); }},
      {[](CStringArray& s) { s.SetAtGrow(-1, "x"); }}, {[](CStringArray& s) { s.SetSize(-1); }},
  };
  // With one element, only index 0 is valid. SetAtGrow may go past the end but still refuses a
  // negative index, and no refused call may change the array.
  for (const Case& c : cases) {
    try {
      c.op(strings);
      ADD_FAILURE() << "no exception";
    } catch (CInvalidArgException* e) {
      e->Delete();
    }
  }
  EXPECT_EQ(strings.GetSize(), 1);
  EXPECT_STREQ(strings[0], "a");
  strings.Append(strings);  // appending itself doubles it
  EXPECT_EQ(strings.GetSize(), 2);
}

TEST(Collections, ListsWalkInsertAndRemoveByPosition) {
  CPtrList list;
  int a = 1, b = 2, c = 3, d = 4;
  list.AddTail(&b);
  list.AddHead(&a);
  POSITION posC = list.AddTail(&c);
  list.InsertBefore(posC, &d);
  EXPECT_EQ(Contents(list), (std::vector<void*>{&a, &b, &d, &c}));
  EXPECT_EQ(list.Find(&d), list.FindIndex(2));
  // The search starts after the given position, so the head itself is not found.
  EXPECT_EQ(list.Find(&a, list.GetHeadPosition()), nullptr);
  list.RemoveAt(list.Find(&d));
  EXPECT_EQ(list.RemoveHead(), &a);
  EXPECT_EQ(list.RemoveTail(), &c);
  EXPECT_EQ(Contents(list), std::vector<void*>{&b});
  POSITION pos = list.GetTailPosition();
  EXPECT_EQ(list.GetPrev(pos), &b);
  EXPECT_EQ(pos, nullptr);
  list.RemoveAll();
  try {
    list.GetHead();
    ADD_FAILURE() << "no exception";
  } catch (CInvalidArgException* e) {
    e->Delete();
  }

  CObList objects;
  CByteArray owned;
  objects.AddTail(&owned);
  EXPECT_EQ(objects.GetHead(), &owned);
}

TEST(Collections, MapFindsReplacesAndForgetsKeys) {
  CMapPtrToPtr map;
  int k1 = 0, k2 = 0, v1 = 0, v2 = 0;
  map.SetAt(&k1, &v1);
  map[&k2] = &v2;
  // Assigning to a key already present replaces its value, so the count stays at 2.
  map[&k1] = &v2;
  void* pValue = nullptr;
  ASSERT_TRUE(map.Lookup(&k1, pValue));
  EXPECT_EQ(pValue, &v2);
  EXPECT_EQ(map.GetCount(), 2);
  int nSeen = 0;
  for (POSITION pos = map.GetStartPosition(); pos; ++nSeen) {
    void *pKey, *pVal;
    map.GetNextAssoc(pos, pKey, pVal);
    // The map promises no order, so either key may come first.
    EXPECT_TRUE(pKey == &k1 || pKey == &k2);
  }
  EXPECT_EQ(nSeen, 2);
  EXPECT_TRUE(map.RemoveKey(&k1));
  EXPECT_FALSE(map.RemoveKey(&k1));
  EXPECT_FALSE(map.Lookup(&k1, pValue));
  EXPECT_EQ(map.GetCount(), 1);
}

}  // namespace
