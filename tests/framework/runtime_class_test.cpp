/*
 * Checks the run-time type records of the framework: what a class record holds, how type queries
 * follow the base class links, how objects are made from a record or a name, and how an object is
 * dumped as text. Three small classes serve as subjects: a base without a factory, a class derived
 * from it that has one, and an unrelated class. The declaring macro in each class needs its
 * matching implementing macro at namespace scope, which names the direct base and so forms the
 * chain that the queries walk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/framework/dump_context.h"
#include "platform/framework/exception.h"
#include "platform/framework/file.h"
#include "platform/framework/file_exception.h"
#include "platform/framework/object.h"
#include "tests/common/temp_folder.h"

namespace {

class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
 public:
  int m_nSides = 0;
};

class CSquare : public CShape {
  DECLARE_DYNCREATE(CSquare)
 public:
  // The constructor leaves a visible mark, so a test can tell that dynamic creation really ran it.
  CSquare() { m_nSides = 4; }
};

class CTestOther : public CObject {
  DECLARE_DYNCREATE(CTestOther)
};

IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_DYNCREATE(CSquare, CShape)
IMPLEMENT_DYNCREATE(CTestOther, CObject)

TEST(RuntimeClassTest, RecordsDescribeTheClasses) {
  const CRuntimeClass* pSquare = RUNTIME_CLASS(CSquare);
  EXPECT_STREQ(pSquare->m_lpszClassName, "CSquare");
  EXPECT_EQ(pSquare->m_nObjectSize, static_cast<int>(sizeof(CSquare)));
  EXPECT_EQ(pSquare->m_pBaseClass, RUNTIME_CLASS(CShape));
  EXPECT_EQ(RUNTIME_CLASS(CShape)->m_pBaseClass, RUNTIME_CLASS(CObject));
  EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);

  EXPECT_TRUE(pSquare->IsDerivedFrom(RUNTIME_CLASS(CObject)));
  // A class counts as derived from itself, while a null record matches nothing.
  EXPECT_TRUE(pSquare->IsDerivedFrom(pSquare));
  EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(pSquare));
  EXPECT_FALSE(pSquare->IsDerivedFrom(nullptr));
}

TEST(RuntimeClassTest, IsKindOfFollowsTheDynamicType) {
  CSquare square;
  // Seen through the base type, so the answers must come from the object and not from the declared
  // type of the variable.
  const CObject& object = square;
  EXPECT_EQ(object.GetRuntimeClass(), RUNTIME_CLASS(CSquare));
  EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CTestOther)));

  CFileException fileError;
  EXPECT_TRUE(fileError.IsKindOf(RUNTIME_CLASS(CException)));
  EXPECT_FALSE(fileError.IsKindOf(RUNTIME_CLASS(CMemoryException)));
}

TEST(RuntimeClassTest, DynamicCreationByRecordAndByName) {
  // CreateObject hands over a new heap object, and the unique_ptr takes ownership of it.
  std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CSquare)->CreateObject());
  ASSERT_NE(pObject, nullptr);
  EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CSquare)));
  EXPECT_EQ(static_cast<CSquare*>(pObject.get())->m_nSides, 4);

  EXPECT_EQ(CRuntimeClass::FromName("CSquare"), RUNTIME_CLASS(CSquare));
  EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
  EXPECT_EQ(CRuntimeClass::FromName("CFileException"), RUNTIME_CLASS(CFileException));
  // Names are matched with their case, and a null name finds no record.
  EXPECT_EQ(CRuntimeClass::FromName("csquare"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);

  std::unique_ptr<CObject> pByName(CRuntimeClass::CreateObject("CTestOther"));
  ASSERT_NE(pByName, nullptr);
  EXPECT_EQ(pByName->GetRuntimeClass(), RUNTIME_CLASS(CTestOther));

  // A class without a factory cannot be created dynamically.
  EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("CShape"), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
}

TEST(RuntimeClassTest, DumpNamesTheClassAndItsValues) {
  test_support::TempFolder folder("dump");
  const std::string path = folder.File("dump.txt");
  CSquare square;
  {
    // The inner scope destroys the dump context first and then the file, so the text is complete
    // and the file closed before it is opened again for reading.
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CDumpContext dc(&file);
    // The cast picks the overload for object pointers, which writes NULL for a null one. The large
    // negative number does not fit in 32 bits, so it shows that the 64-bit overload keeps its
    // value.
    dc << &square << static_cast<const CObject*>(nullptr) << " " << -5 << " " << 7u << " "
       << static_cast<LONGLONG>(-9000000000) << " " << 0.5 << " " << CString("end");
  }
  CFile file(path.c_str(), CFile::modeRead);
  std::string text(static_cast<size_t>(file.GetLength()), '\0');
  file.Read(text.data(), static_cast<UINT>(text.size()));
  char address[32];
  // The address is expected as a dollar sign and lowercase hex digits without padding. Even 16
  // digits, the sign and the terminator take only 18 of the 32 characters.
  std::snprintf(address, sizeof(address), "$%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&square)));
  EXPECT_EQ(text, "a CSquare at " + std::string(address) + "\nNULL -5 7 -9000000000 0.5 end");
  file.Close();
  CFile::Remove(path.c_str());
}

}  // namespace
