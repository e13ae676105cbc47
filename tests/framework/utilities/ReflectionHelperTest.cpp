#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/utilities/ReflectionHelper.h"
#include "runtime/Exceptions.h"
#include "runtime/Type.h"

using Modules::Atrium::Reflection::ReflectionHelper;

namespace ReflectionTests {

struct Base {
    int level = 3;
};
struct Record : Base {
    std::string title = "cake";
    static inline int created = 7;
};

}  // namespace ReflectionTests

CREAMLINE_DECLARE_TYPE(ReflectionTests::Base);
CREAMLINE_DECLARE_TYPE(ReflectionTests::Record);

CREAMLINE_TYPE(ReflectionTests::Base, "ReflectionTests.Base") { b.Constructor<>().Field("level", &ReflectionTests::Base::level); }
CREAMLINE_TYPE(ReflectionTests::Record, "ReflectionTests.Record") {
    b.Base<ReflectionTests::Base>()
        .Constructor<>()
        .Field("title", &ReflectionTests::Record::title)
        .StaticField("created", &ReflectionTests::Record::created);
}

TEST(ReflectionHelperTest, ReadsAndWritesFieldsByName) {
    const System::Type* type = &System::TypeOf<ReflectionTests::Record>();
    ReflectionTests::Record record;
    EXPECT_EQ(ReflectionHelper::GetFieldValue<std::string>(type, &record, "title"), "cake");
    ReflectionHelper::SetFieldValue<std::string>(type, &record, "title", "tart");
    EXPECT_EQ(record.title, "tart");
    // A field of a base class, reached from the base's part of the object.
    const System::Type* base = &System::TypeOf<ReflectionTests::Base>();
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(base, static_cast<ReflectionTests::Base*>(&record), "level"), 3);
    // Static fields with a null object only.
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, nullptr, "created"), 7);
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, &record, "created"), std::nullopt);
}

TEST(ReflectionHelperTest, MissingMembersAndWrongTypes) {
    const System::Type* type = &System::TypeOf<ReflectionTests::Record>();
    ReflectionTests::Record record;
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, &record, "missing"), std::nullopt);
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(nullptr, &record, "title"), std::nullopt);
    ReflectionHelper::SetFieldValue<int>(type, &record, "missing", 1);  // nothing
    EXPECT_THROW(ReflectionHelper::GetFieldValue<int>(type, &record, "title"), System::InvalidCastException);
    EXPECT_THROW(ReflectionHelper::SetFieldValue<int>(type, &record, "title", 1), System::InvalidCastException);
}
