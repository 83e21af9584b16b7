/*
 * Checks the run-time class records behind CObject. Three small classes are declared and then
 * registered by macros that tie each one to its base, and the tests reach the records by name, by
 * RUNTIME_CLASS and through live objects. Two of the classes can be created by name, while the
 * third is only known by name.
 */
#include "platform/base/cobject.h"
#include "platform/base/collections.h"

#include <gtest/gtest.h>

#include <memory>

// Outside an anonymous namespace: registered classes have program-wide names.
class CTestShape : public CObject {
    DECLARE_DYNCREATE(CTestShape)
public:
    int sides = 3;
};

class CTestSquare : public CTestShape {
    DECLARE_DYNCREATE(CTestSquare)
public:
    // A value other than the inherited 3 shows that creation by name runs this constructor and not
    // only the base's.
    CTestSquare() { sides = 4; }
};

class CTestAbstractTool : public CObject {
    DECLARE_DYNAMIC(CTestAbstractTool)
};

IMPLEMENT_DYNCREATE(CTestShape, CObject)
IMPLEMENT_DYNCREATE(CTestSquare, CTestShape)
IMPLEMENT_DYNAMIC(CTestAbstractTool, CObject)

TEST(CObjectTest, CreatesObjectsByClassName)
{
    // The test owns the object it gets back, so the unique_ptr deletes it.
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("CTestSquare"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), RUNTIME_CLASS(CTestSquare));
    EXPECT_EQ(static_cast<CTestSquare*>(object.get())->sides, 4);

    CRuntimeClass* shape = CRuntimeClass::FromName("CTestShape");
    ASSERT_EQ(shape, RUNTIME_CLASS(CTestShape));
    EXPECT_STREQ(shape->m_lpszClassName, "CTestShape");
    EXPECT_EQ(shape->m_nObjectSize, (int)sizeof(CTestShape));
    EXPECT_EQ(shape->m_pBaseClass, RUNTIME_CLASS(CObject));
    std::unique_ptr<CObject> created(shape->CreateObject());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(static_cast<CTestShape*>(created.get())->sides, 3);
}

TEST(CObjectTest, UnknownOrNotCreatableClassesGiveNull)
{
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    // Known by name, but without dynamic creation.
    EXPECT_EQ(CRuntimeClass::FromName("CTestAbstractTool"), RUNTIME_CLASS(CTestAbstractTool));
    EXPECT_EQ(CRuntimeClass::CreateObject("CTestAbstractTool"), nullptr);
}

TEST(CObjectTest, IsKindOfFollowsTheBaseClasses)
{
    CTestSquare square;
    CTestShape shape;
    CStringArray strings;
    // Asking through a CObject reference shows that the answer comes from the object's own class
    // and not from the declared type.
    CObject& asObject = square;
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CTestSquare)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(asObject.IsKindOf(RUNTIME_CLASS(CTestAbstractTool)));
    EXPECT_FALSE(asObject.IsKindOf(nullptr));
    // The relation runs one way: a derived object is of its base's kind, but a base object is not
    // of the derived kind.
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CTestSquare)));
    EXPECT_TRUE(strings.IsKindOf(RUNTIME_CLASS(CStringArray)));
    EXPECT_FALSE(strings.IsKindOf(RUNTIME_CLASS(CPtrArray)));
    EXPECT_EQ(CRuntimeClass::FromName("CStringArray"), RUNTIME_CLASS(CStringArray));
}
