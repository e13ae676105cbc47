/*
 * Registers a few small types with the runtime's type tables and checks that fields, properties
 * and methods can be reached by name through them. The lookup goes from a type and a member name
 * to a table entry, then to the right part of the object, which matters because one registered
 * base does not sit at the object's start. Reading something absent gives an empty optional and
 * writing it does nothing, but asking for an existing member with the wrong C++ type throws.
 * Delegates add a flag that chooses between an empty result and an exception. Static state is
 * shared by the tests, so a test that changes it must put it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/utilities/ReflectionHelper.h"
#include "runtime/Delegate.h"
#include "runtime/Exceptions.h"
#include "runtime/Type.h"

using Modules::Atrium::Reflection::BindingFlags;
using Modules::Atrium::Reflection::Members;
using Modules::Atrium::Reflection::ReflectionHelper;

namespace ReflectionTests {

struct Base {
    int level = 3;
};
struct Record : Base {
    std::string title = "cake";
    // Static, so reflection reaches it with a null object and not through a Record.
    static inline int created = 7;
};

// A registered base that does not start the object: Shop's Counter part lies after Stamp.
struct Counter {
    int count = 2;
    int Count() const { return count; }
    void SetCount(int value) { count = value; }
    // Mixes count into the sum, so a call bound to the wrong address or object gives a visibly
    // wrong result.
    int Add(int a, int b) const { return count + a + b; }
};
// Takes up the front of Shop, with a vtable pointer and a long, so that a pointer to Shop and a
// pointer to its Counter part differ. It is left unregistered on purpose of the layout: reflection
// knows nothing of it.
struct Stamp {
    virtual ~Stamp() = default;
    // Works as a tripwire: a write to count that skipped the base offset would land near here, and
    // a test checks that 99 is intact.
    long stamp = 99;
};
// The order of the bases matters. With Counter first, the offset tests would pass even if no
// pointer adjustment were made.
struct Shop : Stamp, Counter {
    std::string title = "bakery";
    // Not registered as a field; reflection can reach it through the write-only property alone.
    int secret = 0;
    // Lives as long as the process, so changes carry over from one test to the next.
    static inline int opened = 1;

    const std::string& Title() const { return title; }
    void SetSecret(int value) { secret = value; }
    static int Opened() { return opened; }
    static void SetOpened(int value) { opened = value; }
    void Rename(std::string name) { title = std::move(name); }
    // Repeats who, so the result shows both arguments: "ab" and 3 give "ababab", and a count of
    // zero gives an empty string.
    static std::string Greet(const std::string& who, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += who;
        return text;
    }
};

}  // namespace ReflectionTests

CREAMLINE_DECLARE_TYPE(ReflectionTests::Base);
CREAMLINE_DECLARE_TYPE(ReflectionTests::Record);
CREAMLINE_DECLARE_TYPE(ReflectionTests::Counter);
CREAMLINE_DECLARE_TYPE(ReflectionTests::Shop);

CREAMLINE_TYPE(ReflectionTests::Base, "ReflectionTests.Base") {
    b.Constructor<>().Field("level", &ReflectionTests::Base::level);
}
CREAMLINE_TYPE(ReflectionTests::Record, "ReflectionTests.Record") {
    // Naming the base links the two tables. The fields listed here are Record's own; level stays
    // in Base's entry.
    b.Base<ReflectionTests::Base>()
        .Constructor<>()
        .Field("title", &ReflectionTests::Record::title)
        .StaticField("created", &ReflectionTests::Record::created);
}

CREAMLINE_TYPE(ReflectionTests::Counter, "ReflectionTests.Counter") {
    using ReflectionTests::Counter;
    // The same int is exposed twice, as field "count" and as property "Count". The names differ by
    // case alone, so lookups have to be case-sensitive to keep them apart.
    b.Field("count", &Counter::count)
        .Declare(Members<Counter>()
                     .Property<&Counter::Count, &Counter::SetCount>("Count")
                     .Method<&Counter::Add>("Add", {"a", "b"})
                     .Table());
}
CREAMLINE_TYPE(ReflectionTests::Shop, "ReflectionTests.Shop") {
    using ReflectionTests::Shop;
    // Counter is the one base named here, so its members are found through Shop. The accessors
    // given decide what a property can do: Title has a getter and is read-only, Secret has nullptr
    // for the getter and is write-only, and Opened uses static functions, which makes it a static
    // property.
    b.Base<ReflectionTests::Counter>()
        .Field("title", &Shop::title)
        .Declare(Members<Shop>()
                     .Property<&Shop::Title>("Title")
                     .Property<nullptr, &Shop::SetSecret>("Secret")
                     .Property<&Shop::Opened, &Shop::SetOpened>("Opened")
                     .Method<&Shop::Rename>("Rename", {"name"})
                     .Method<&Shop::Greet>("Greet", {"who", "times"})
                     .Table());
}

namespace {

const System::Type* ShopType() {
    return &System::TypeOf<ReflectionTests::Shop>();
}

}  // namespace

TEST(ReflectionHelperTest, ReadsAndWritesFieldsByName) {
    const System::Type* type = &System::TypeOf<ReflectionTests::Record>();
    ReflectionTests::Record record;
    // The getter answers an optional, which is why values and std::nullopt can both be compared
    // directly.
    EXPECT_EQ(ReflectionHelper::GetFieldValue<std::string>(type, &record, "title"), "cake");
    ReflectionHelper::SetFieldValue<std::string>(type, &record, "title", "tart");
    EXPECT_EQ(record.title, "tart");
    // A field of a base class, reached from the base's part of the object.
    const System::Type* base = &System::TypeOf<ReflectionTests::Base>();
    EXPECT_EQ(
        ReflectionHelper::GetFieldValue<int>(base, static_cast<ReflectionTests::Base*>(&record), "level"), 3);
    // Static fields with a null object only.
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, nullptr, "created"), 7);
    // A static field asked for with an object is treated as not found, even though the name
    // exists.
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, &record, "created"), std::nullopt);
}

TEST(ReflectionHelperTest, MissingMembersAndWrongTypes) {
    const System::Type* type = &System::TypeOf<ReflectionTests::Record>();
    ReflectionTests::Record record;
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, &record, "missing"), std::nullopt);
    // A null type is answered like a missing member and does not throw.
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(nullptr, &record, "title"), std::nullopt);
    ReflectionHelper::SetFieldValue<int>(type, &record, "missing", 1);  // nothing
    // The field exists but holds a string. That is a caller's mistake, unlike an absent name, so
    // it throws for reads and writes alike.
    EXPECT_THROW(ReflectionHelper::GetFieldValue<int>(type, &record, "title"), System::InvalidCastException);
    EXPECT_THROW(ReflectionHelper::SetFieldValue<int>(type, &record, "title", 1),
                 System::InvalidCastException);
}

TEST(ReflectionHelperTest, BaseMembersAreReachedThroughTheBasePart) {
    ReflectionTests::Shop shop;
    // The caller passes the Shop pointer and the lookup itself has to move it to the Counter part.
    // Without that step the read would hit Stamp's bytes instead of the 2.
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(ShopType(), &shop, "count"), 2);
    ReflectionHelper::SetFieldValue<int>(ShopType(), &shop, "count", 8);
    EXPECT_EQ(shop.count, 8);
    EXPECT_EQ(shop.stamp, 99);
    // The property getter needs the same shift to the base part, and sees the 8 written through
    // the field.
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(ShopType(), &shop, "Count"), 8);
}

TEST(ReflectionHelperTest, ReadsAndWritesPropertiesByName) {
    using ReflectionTests::Shop;
    Shop shop;
    ReflectionHelper::SetPropertyValue<int>(ShopType(), &shop, "Count", 5);
    EXPECT_EQ(shop.count, 5);
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<std::string>(ShopType(), &shop, "Title"), "bakery");
    ReflectionHelper::SetPropertyValue<std::string>(ShopType(), &shop, "Title",
                                                    "deli");  // read-only: nothing
    EXPECT_EQ(shop.title, "bakery");
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(ShopType(), &shop, "Secret"),
              std::nullopt);  // write-only
    // Reading Secret gave nothing, yet the write works; the member is checked directly because
    // reflection cannot read it back.
    ReflectionHelper::SetPropertyValue<int>(ShopType(), &shop, "Secret", 4);
    EXPECT_EQ(shop.secret, 4);

    // Static properties with a null object only.
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(ShopType(), nullptr, "Opened"), 1);
    ReflectionHelper::SetPropertyValue<int>(ShopType(), nullptr, "Opened", 6);
    EXPECT_EQ(Shop::opened, 6);
    // Restores the shared static, since the check above expects 1 and would fail if the test ran
    // again in this process.
    Shop::opened = 1;
    // Static and instance members are kept strictly apart: a static property refuses an object,
    // and an instance property refuses a null one.
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(ShopType(), &shop, "Opened"), std::nullopt);
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(ShopType(), nullptr, "Count"), std::nullopt);

    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(ShopType(), &shop, "Missing"), std::nullopt);
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(nullptr, &shop, "Count"), std::nullopt);
    // As with fields, a wrong type on an existing property throws; no conversion between int and
    // string is tried.
    EXPECT_THROW(ReflectionHelper::GetPropertyValue<int>(ShopType(), &shop, "Title"),
                 System::InvalidCastException);
    EXPECT_THROW(ReflectionHelper::SetPropertyValue<std::string>(ShopType(), &shop, "Count", "x"),
                 System::InvalidCastException);

    // The entry found through Shop is Counter's own, so declaringType names the base and not the
    // type that was asked.
    const auto* count = ReflectionHelper::GetPropertyInfo(ShopType(), &shop, "Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->declaringType, &System::TypeOf<ReflectionTests::Counter>());
    EXPECT_EQ(count->type, &System::TypeOf<int>());
    EXPECT_TRUE(count->CanRead() && count->CanWrite());
}

TEST(ReflectionHelperTest, DelegatesToMethods) {
    using ReflectionTests::Shop;
    Shop shop;
    // Lookup needs both halves of the flags, the kind of member and its visibility.
    const auto instance = BindingFlags::Instance | BindingFlags::Public;
    const auto statics = BindingFlags::Static | BindingFlags::Public;

    // The flag before the object asks for an exception on failure, and the object is bound into
    // the delegate, so calls pass the two numbers alone.
    auto add = ReflectionHelper::CreateDelegateToMethod<System::Func<int, int, int>>(ShopType(), "Add",
                                                                                     instance, true, &shop);
    EXPECT_EQ(add(3, 4), 9);  // count 2, from the base part
    // The delegate refers to the live object and holds no copy: the new count shows up at once, as
    // 10 + 0 + 0.
    shop.count = 10;
    EXPECT_EQ(add(0, 0), 10);

    auto rename = ReflectionHelper::CreateDelegateToMethod<System::Action<std::string>>(
        ShopType(), "Rename", instance, true, &shop);
    rename("deli");
    EXPECT_EQ(shop.title, "deli");

    // A static method takes null as its object, and the delegate's signature repeats Greet's const
    // reference exactly.
    auto greet =
        ReflectionHelper::CreateDelegateToMethod<System::Delegate<std::string(const std::string&, int)>>(
            ShopType(), "Greet", statics, true, nullptr);
    EXPECT_EQ(greet("ab", 3), "ababab");
}

// Runs six ways of failing to bind through both failure modes. The table's functions take the
// throw flag, so the same request is made once quietly and once loudly.
TEST(ReflectionHelperTest, MethodBindFailuresThrowOrAnswerNone) {
    using AddDelegate = System::Func<int, int, int>;
    ReflectionTests::Shop shop;
    const auto instance = BindingFlags::Instance | BindingFlags::Public;
    struct Case {
        const char* name;
        std::function<AddDelegate(bool)> make;
    };
    const std::vector<Case> cases{
        {"static flags for an instance method",
         [&](bool t) {
             return ReflectionHelper::CreateDelegateToMethod<AddDelegate>(
                 ShopType(), "Add", BindingFlags::Static | BindingFlags::Public, t, &shop);
         }},
        {"no instance",
         [&](bool t) {
             // Flags and name fit, but an instance method has nothing to run on without an object.
             return ReflectionHelper::CreateDelegateToMethod<AddDelegate>(ShopType(), "Add", instance, t,
                                                                          nullptr);
         }},
        {"non-public only",
         [&](bool t) {
             // Add is registered as public, so a search limited to non-public members passes it
             // by.
             return ReflectionHelper::CreateDelegateToMethod<AddDelegate>(
                 ShopType(), "Add", BindingFlags::Instance | BindingFlags::NonPublic, t, &shop);
         }},
        {"missing",
         [&](bool t) {
             return ReflectionHelper::CreateDelegateToMethod<AddDelegate>(ShopType(), "Subtract", instance, t,
                                                                          &shop);
         }},
        {"other signature",
         [&](bool t) {
             // Rename exists but takes a string, so it cannot stand behind a delegate over ints.
             return ReflectionHelper::CreateDelegateToMethod<AddDelegate>(ShopType(), "Rename", instance, t,
                                                                          &shop);
         }},
        {"null type",
         [&](bool t) {
             return ReflectionHelper::CreateDelegateToMethod<AddDelegate>(nullptr, "Add", instance, t, &shop);
         }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.make(false).IsEmpty()) << c.name;
        try {
            // Reaching the next line means nothing was thrown. All causes share one fixed message,
            // so callers cannot tell them apart by its text.
            c.make(true);
            ADD_FAILURE() << "no error: " << c.name;
        } catch (const System::ArgumentException& e) {
            EXPECT_EQ(e.Message(), ReflectionHelper::BindFailureText) << c.name;
        }
    }
    using LongAdd = System::Func<long, int, int>;
    // C++ would convert between int and long silently, but binding compares types exactly, so one
    // long in place of an int leaves the delegate empty.
    EXPECT_TRUE(ReflectionHelper::CreateDelegateToMethod<LongAdd>(ShopType(), "Add", instance, false, &shop)
                    .IsEmpty())
        << "the result type counts too";
}

TEST(ReflectionHelperTest, CompiledStaticMethodKeepsParameterNamesAndTypes) {
    const auto statics = BindingFlags::Static | BindingFlags::Public;
    // This overload names no delegate type, so the signature is found at run time and returned
    // beside the callable as parameter names and types.
    auto greet = ReflectionHelper::CreateDelegateToMethod(ShopType(), "Greet", statics);
    ASSERT_TRUE(greet);
    ASSERT_EQ(greet.parameters.size(), 2u);
    EXPECT_EQ(greet.parameters[0].name, "who");
    EXPECT_EQ(greet.parameters[0].type, &System::TypeOf<std::string>());
    EXPECT_EQ(greet.parameters[1].name, "times");
    EXPECT_EQ(greet.parameters[1].type, &System::TypeOf<int>());
    EXPECT_EQ(greet.returnType, &System::TypeOf<std::string>());
    // Arguments travel type-erased and in declaration order; "o" repeated 2 times comes back as an
    // erased "oo".
    const std::vector<System::Type::Erased> arguments{System::Erase(std::string("o")), System::Erase(2)};
    EXPECT_EQ(System::Unerase<std::string>(greet.DynamicInvoke(arguments)), "oo");
    // One argument for two parameters is refused before Greet can run with a value missing.
    EXPECT_THROW(greet.DynamicInvoke(std::span<const System::Type::Erased>(arguments).first(1)),
                 System::ArgumentException);

    // A name that is absent, or present under other flags, gives an empty result.
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToMethod(ShopType(), "Missing", statics));
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToMethod(ShopType(), "Greet",
                                                          BindingFlags::Instance | BindingFlags::Public));
    // Here the flags do match Rename, but this overload has no way to take an object, so an
    // instance method is an error and not an empty result.
    EXPECT_THROW(ReflectionHelper::CreateDelegateToMethod(ShopType(), "Rename",
                                                          BindingFlags::Instance | BindingFlags::Public),
                 System::ArgumentException);
}

TEST(ReflectionHelperTest, DelegatesToPropertyAccessors) {
    using ReflectionTests::Shop;
    Shop shop;
    // Getter and setter are bound separately to the same object, and again the shift to the
    // Counter part is made for them.
    auto getCount =
        ReflectionHelper::CreateDelegateToPropertyGet<System::Func<int>>(ShopType(), &shop, "Count", true);
    auto setCount =
        ReflectionHelper::CreateDelegateToPropertySet<System::Action<int>>(ShopType(), &shop, "Count", true);
    setCount(12);
    EXPECT_EQ(shop.count, 12);
    // Changed behind the delegates' back, to show that the getter reads the object on each call
    // and does not remember the 12.
    shop.count = 13;
    EXPECT_EQ(getCount(), 13);
    auto opened =
        ReflectionHelper::CreateDelegateToPropertyGet<System::Func<int>>(ShopType(), nullptr, "Opened", true);
    // Compared with the variable and not with a number, so the check holds whatever value the
    // shared static has.
    EXPECT_EQ(opened(), Shop::opened);

    struct Case {
        const char* name;
        std::function<bool(bool)> failsEmpty;  // makes the delegate; true when it came back empty
    };
    // Five requests that cannot be bound: a missing accessor in either direction, a wrong value
    // type, an unknown name and a static property given an object.
    const std::vector<Case> cases{
        {"setter of a read-only property",
         [&](bool t) {
             return ReflectionHelper::CreateDelegateToPropertySet<System::Action<std::string>>(
                        ShopType(), &shop, "Title", t)
                 .IsEmpty();
         }},
        {"getter of a write-only property",
         [&](bool t) {
             return ReflectionHelper::CreateDelegateToPropertyGet<System::Func<int>>(ShopType(), &shop,
                                                                                     "Secret", t)
                 .IsEmpty();
         }},
        {"other type",
         [&](bool t) {
             // Count is an int, and where a plain property read would throw InvalidCastException,
             // the delegate version reports the mismatch like any other failed bind.
             return ReflectionHelper::CreateDelegateToPropertyGet<System::Func<std::string>>(
                        ShopType(), &shop, "Count", t)
                 .IsEmpty();
         }},
        {"missing",
         [&](bool t) {
             return ReflectionHelper::CreateDelegateToPropertyGet<System::Func<int>>(ShopType(), &shop,
                                                                                     "Missing", t)
                 .IsEmpty();
         }},
        {"static property with an object",
         [&](bool t) {
             return ReflectionHelper::CreateDelegateToPropertyGet<System::Func<int>>(ShopType(), &shop,
                                                                                     "Opened", t)
                 .IsEmpty();
         }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.failsEmpty(false)) << c.name;
        // The table's function never gets to IsEmpty here, as the exception leaves it first.
        EXPECT_THROW(c.failsEmpty(true), System::ArgumentException) << c.name;
    }
}
