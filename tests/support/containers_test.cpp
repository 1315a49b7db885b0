/*
 * Checks the two object containers, an array and a linked list, both of which hold plain CUObject
 * pointers. Small keyed items make the order of elements readable as a list of integers and record
 * their own destruction, so a test can tell dropping a pointer from deleting the object. The last
 * tests stream both containers through a buffer. Reading fills objects that are already in the
 * container, so the receiver must hold the same number of elements as were written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/u_buffer.h"
#include "support/u_ob_array.h"
#include "support/u_ob_list.h"

namespace {

// A stored object whose first data member is its integer key, as keyed lookups expect.
class Item : public CUObject {
 public:
  explicit Item(int nKey = 0, std::vector<int>* pDestroyed = nullptr) : m_nKey(nKey), m_pDestroyed(pDestroyed) {}
  // Appends the key to the shared vector, which therefore shows which items died and in what
  // order. The vector must outlive the item, so the tests declare it first.
  ~Item() override {
    if (m_pDestroyed) m_pDestroyed->push_back(m_nKey);
  }
  // Writes 6 bytes, the key as an int and its double as a short. Key 5 becomes 05 00 00 00 0A 00.
  void Write(CUBuffer& buffer) override { buffer << m_nKey << static_cast<short>(m_nKey * 2); }
  // The second value is read just to move past it; skipping it would leave the next element
  // starting two bytes too early.
  void Read(CUBuffer& buffer) override {
    short nTwice = 0;
    buffer >> m_nKey >> nTwice;
  }

  int m_nKey;
  std::vector<int>* m_pDestroyed;
};

// Walks the nodes from head to tail. The cast is unchecked, so the elements must be non-null
// Items.
std::vector<int> Keys(const CUObList& list) {
  std::vector<int> keys;
  for (CUNode* pNode = list.GetHeadNode(); pNode; pNode = pNode->GetNext()) {
    keys.push_back(static_cast<Item*>(pNode->GetData())->m_nKey);
  }
  return keys;
}

std::vector<int> Keys(const CUObArray& array) {
  std::vector<int> keys;
  for (int i = 0; i < array.GetSize(); ++i) keys.push_back(static_cast<Item*>(array.GetAt(i))->m_nKey);
  return keys;
}

TEST(ObArray, AddGetAndBounds) {
  CUObArray array(0);
  Item a(1), b(2);
  // The second argument decides about duplicates: 1 appends in any case, 0 returns the index of an
  // element that is already there.
  EXPECT_EQ(array.Add(&a, 1), 0);
  EXPECT_EQ(array.Add(&b, 1), 1);
  EXPECT_EQ(array.Add(&a, 1), 2);  // duplicates allowed
  EXPECT_EQ(array.Add(&b, 0), 1);  // already there: its index
  EXPECT_EQ(array.Add(nullptr, 1), 3);
  EXPECT_EQ(array.GetSize(), 4);
  EXPECT_EQ(array.GetAt(0), &a);
  EXPECT_EQ(array.GetAt(3), nullptr);
  EXPECT_EQ(array.GetAt(-1), nullptr);
  EXPECT_EQ(array.GetAt(4), nullptr);
  // The items are declared after the array and so are destroyed before it; emptying it here keeps
  // it from holding pointers to dead objects.
  array.RemoveAll();
}

TEST(ObArray, RemoveDropsAndDeleteDestroys) {
  std::vector<int> destroyed;
  CUObArray array(0);
  for (int key = 0; key < 6; ++key) array.Add(new Item(key, &destroyed), 1);

  CUObject* kept = array.GetAt(1);
  // RemoveAt gives up the pointer without deleting the object, so the test has to delete the kept
  // item itself.
  array.RemoveAt(1, 1);
  EXPECT_EQ(Keys(array), (std::vector<int>{0, 2, 3, 4, 5}));
  EXPECT_TRUE(destroyed.empty());
  delete kept;
  // Deleting the kept item recorded key 1; clearing the vector leaves the next checks with nothing
  // but the work of DeleteAt.
  destroyed.clear();

  array.DeleteAt(3, 10);  // as many as exist
  EXPECT_EQ(destroyed, (std::vector<int>{4, 5}));
  array.DeleteAt(-1, 1);  // outside: nothing
  // Three elements are left by now, so index 3 is one past the end and nothing is deleted.
  array.DeleteAt(3, 1);
  array.DeleteAt(0, 0);
  EXPECT_EQ(Keys(array), (std::vector<int>{0, 2, 3}));
  array.DeleteAll();
  EXPECT_EQ(array.GetSize(), 0);
  EXPECT_EQ(destroyed, (std::vector<int>{4, 5, 0, 2, 3}));
}

TEST(ObArray, OwnershipChosenAtConstruction) {
  std::vector<int> destroyed;
  // This item lives on the stack, so an array that deleted it would be an error; the flag 0 below
  // makes the array leave its elements alone.
  Item stays(1, &destroyed);
  {
    CUObArray refers(0);
    refers.Add(&stays, 1);
  }
  EXPECT_TRUE(destroyed.empty());
  {
    // With 1 the array owns its elements and its destructor deletes them, once each.
    CUObArray owns(1);
    owns.Add(new Item(2, &destroyed), 1);
  }
  EXPECT_EQ(destroyed, (std::vector<int>{2}));
}

TEST(ObList, AddInsertFindAndNeighbours) {
  CUObList list;
  Item a(1), b(2), c(3), d(4), e(5), stranger(9);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHead(), nullptr);
  list.AddTail(&b);
  list.AddHead(&a);
  CUNode* pB = list.Find(&b);
  ASSERT_NE(pB, nullptr);
  list.InsertAfter(pB, &d);
  // d already follows b at this point, so c goes between them: 1, 2, 4 becomes 1, 2, 3, 4.
  list.InsertAfter(&b, &c);          // after an object
  list.InsertAfter(&stranger, &e);   // unknown object: at the tail
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.GetHead(), &a);
  EXPECT_EQ(list.GetTail(), &e);
  EXPECT_EQ(list.GetNext(&b), &c);
  EXPECT_EQ(list.GetPrev(&b), &a);
  EXPECT_EQ(list.GetPrev(&a), nullptr);
  EXPECT_EQ(list.GetNext(&e), nullptr);
  // Null is the answer both at the end of the list and for an object that is not in it.
  EXPECT_EQ(list.GetNext(&stranger), nullptr);
  EXPECT_EQ(list.GetTailNode()->GetPrev()->GetData(), &d);

  // A node of another list, or none, also appends at the tail.
  CUObList other;
  CUNode* pForeign = other.AddTail(&stranger);
  Item f(6), g(7);
  list.InsertAfter(pForeign, &f);
  // The cast selects the overload that takes a node; a bare nullptr would fit the object overload
  // equally well and not compile.
  list.InsertAfter(static_cast<CUNode*>(nullptr), &g);
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(list.Find(&a, pForeign), nullptr);
}

TEST(ObList, FindRemoveAndDelete) {
  std::vector<int> destroyed;
  CUObList list;
  Item* one = new Item(1, &destroyed);
  Item* two = new Item(2, &destroyed);
  list.AddTail(one);
  list.AddTail(two);
  // The same object is in the list twice, which lets the test search for a second occurrence.
  list.AddTail(one);
  CUNode* first = list.Find(one);
  EXPECT_EQ(first, list.GetHeadNode());
  // The search begins behind the given node, so passing the previous match finds the next one.
  EXPECT_EQ(list.Find(one, first), list.GetTailNode());
  EXPECT_EQ(list.Find(one, list.GetTailNode()), nullptr);

  EXPECT_TRUE(list.Remove(one));  // the first occurrence, object kept
  // One reference to each object is left, which matters because DeleteAll deletes what every node
  // points to.
  EXPECT_EQ(Keys(list), (std::vector<int>{2, 1}));
  // The address of an unrelated variable serves as a pointer that no node holds.
  EXPECT_FALSE(list.Remove(reinterpret_cast<CUObject*>(&destroyed)));
  EXPECT_TRUE(destroyed.empty());
  list.DeleteAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadNode(), nullptr);
  EXPECT_EQ(list.GetTailNode(), nullptr);
  EXPECT_EQ(destroyed, (std::vector<int>{2, 1}));
}

TEST(ObList, GetByValueFindsTheFirstIntegerKey) {
  CUObList list;
  Item a(-1), b(3), c(3), d(0x7FFFFFFF);
  // A null element at the head has no key, so the search must step over it to reach the others.
  list.AddTail(nullptr);
  list.AddTail(&a);
  list.AddTail(&b);
  list.AddTail(&c);
  list.AddTail(&d);
  EXPECT_EQ(list.GetByValue(4, 3, 4, nullptr), &b);
  // As with Find, the search goes on behind the given node, so the second item with key 3 is
  // found.
  EXPECT_EQ(list.GetByValue(4, 3, 4, list.Find(&b)), &c);
  EXPECT_EQ(list.GetByValue(4, -1, 4, nullptr), &a);
  EXPECT_EQ(list.GetByValue(4, 0x7FFFFFFF, 4, nullptr), &d);
  EXPECT_EQ(list.GetByValue(4, 42, 4, nullptr), nullptr);
  EXPECT_EQ(list.GetByValue(8, 3, 4, nullptr), nullptr);  // only the first member is a key
  EXPECT_EQ(list.GetByValue(4, 3, 2, nullptr), nullptr);
}

TEST(Containers, WriteCountThenEachElementAndReadInPlace) {
  Item a(5), b(-6);
  CUObArray array(0);
  array.Add(&a, 1);
  array.Add(&b, 1);
  CUObList list;
  list.AddTail(&b);
  CUBuffer buffer;
  buffer << array << list;
  // Each container is a four-byte count followed by 6 bytes per element, 16 + 10 = 26 in all. Key
  // -6 is FA FF FF FF and its double, -12, is F4 FF. No type information is stored.
  const std::vector<BYTE> expected = {2, 0, 0, 0, 5, 0, 0, 0, 10, 0, 0xFA, 0xFF, 0xFF, 0xFF, 0xF4, 0xFF,
                                      1, 0, 0, 0, 0xFA, 0xFF, 0xFF, 0xFF, 0xF4, 0xFF};
  ASSERT_EQ(buffer.GetSize(), static_cast<int>(expected.size()));
  EXPECT_EQ(std::vector<BYTE>(buffer.GetData(), buffer.GetData() + buffer.GetSize()), expected);

  // The targets exist before the read, since the containers fill their elements in place: two for
  // the array, one for the list.
  Item x, y, z;
  CUObArray into(0);
  into.Add(&x, 1);
  into.Add(&y, 1);
  CUObList intoList;
  intoList.AddTail(&z);
  buffer.SeekToBegin();
  buffer >> into >> intoList;
  EXPECT_FALSE(buffer.IsFailed());
  EXPECT_EQ(x.m_nKey, 5);
  EXPECT_EQ(y.m_nKey, -6);
  EXPECT_EQ(z.m_nKey, -6);
  into.RemoveAll();
}

TEST(Containers, MismatchedCountOrMissingElementFailsTheBuffer) {
  Item a(1);
  CUObArray array(0);
  array.Add(&a, 1);
  CUBuffer buffer;
  buffer << array;
  buffer.SeekToBegin();
  CUObArray empty(0);
  // The stream announces one element and the array has none. That fails the buffer and leaves the
  // array's size unchanged.
  buffer >> empty;
  EXPECT_TRUE(buffer.IsFailed());
  EXPECT_EQ(empty.GetSize(), 0);

  CUObArray holed(0);
  holed.Add(nullptr, 1);
  CUBuffer out;
  // A null element cannot write itself, so the output is marked as failed.
  out << holed;
  EXPECT_TRUE(out.IsFailed());
  CUObList holedList;
  holedList.AddTail(nullptr);
  CUBuffer outList;
  outList << holedList;
  EXPECT_TRUE(outList.IsFailed());
  array.RemoveAll();
}

}  // namespace
