/*
 * Checks how values travel as System::Object and come back, and how each C++ type maps to one Type
 * object. The bakery types cover an enum, a base and derived class, a class without a description
 * and a generic template. Box attaches the exact type, Unbox demands the same type, and objects
 * pass through without a wrapper. Types are mostly compared by address, because the same type has
 * to yield the same Type object.
 */
#include "runtime/Box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Bakery {
enum class Flavor { Vanilla, Cocoa };
class Cake : public System::Object {
public:
    int layers = 2;
};
class Tart : public Cake {};
class Plain : public System::Object {};  // not registered
template <class T>
class Tin : public System::Object {};
}  // namespace Bakery

// Written as a partial specialization by hand because it has to cover Tin for every T. It must be
// visible before the first use of Tin's description.
template <class T>
struct System::TypeDescription<Bakery::Tin<T>> {
    static constexpr std::string_view name = "Bakery.Tin`1";
    using GenericArguments = System::TypeList<T>;
    static void Describe(System::TypeBuilder<Bakery::Tin<T>>&) {}
};

CREAMLINE_DECLARE_TYPE(Bakery::Flavor);
CREAMLINE_DECLARE_TYPE(Bakery::Cake);
CREAMLINE_DECLARE_TYPE(Bakery::Tart);

CREAMLINE_TYPE(Bakery::Flavor, "Bakery.Flavor") { b.Value("Vanilla", Bakery::Flavor::Vanilla); }
CREAMLINE_TYPE(Bakery::Cake, "Bakery.Cake") {}
// The base link is what lets a Tart be unboxed as a Cake further down.
CREAMLINE_TYPE(Bakery::Tart, "Bakery.Tart") { b.Base<Bakery::Cake>(); }

namespace {

using namespace System;

TEST(BoxTest, BoxCarriesTheExactType) {
    struct Case {
        std::shared_ptr<Object> box;
        const Type& type;
    };
    const Case cases[] = {
        {Box(3), TypeOf<int>()},
        {Box(3LL), TypeOf<long>()},
        {Box(2.5f), TypeOf<float>()},
        {Box(2.5), TypeOf<double>()},
        {Box(true), TypeOf<bool>()},
        {Box('x'), TypeOf<char>()},
        {Box("text"), TypeOf<std::string>()},
        {Box(std::string("text")), TypeOf<std::string>()},
        {Box(Bakery::Flavor::Cocoa), TypeOf<Bakery::Flavor>()},
    };
    // Addresses are compared, so an equal but separate Type object would fail here.
    for (const auto& c : cases) EXPECT_EQ(&c.box->GetType(), &c.type) << c.type.FullName();
}

TEST(BoxTest, UnboxNeedsTheExactType) {
    EXPECT_EQ(Unbox<int>(Box(3)), 3);
    EXPECT_EQ(Unbox<std::string>(Box("cream")), "cream");
    EXPECT_EQ(Unbox<Bakery::Flavor>(Box(Bakery::Flavor::Cocoa)), Bakery::Flavor::Cocoa);
    EXPECT_EQ(Unbox<long long>(Box(std::int64_t{5})), 5);  // one type under two C++ spellings

    // Returns the message of the cast error, or "no error" when the cast went through. Other
    // exception types are not caught and fail the test.
    auto wrong = [](auto attempt) {
        try {
            attempt();
        } catch (const InvalidCastException& e) {
            return std::string(e.Message());
        }
        return std::string("no error");
    };
    const std::string text = "Specified cast is not valid.";
    // No numeric conversion takes place, not even a widening one such as int to long, and an enum
    // does not unbox as its number or the other way round.
    EXPECT_EQ(wrong([] { Unbox<long>(Box(3)); }), text);
    EXPECT_EQ(wrong([] { Unbox<int>(Box(3L)); }), text);
    EXPECT_EQ(wrong([] { Unbox<double>(Box(1.0f)); }), text);
    EXPECT_EQ(wrong([] { Unbox<int>(Box(Bakery::Flavor::Cocoa)); }), text);
    EXPECT_EQ(wrong([] { Unbox<Bakery::Flavor>(Box(1)); }), text);
    EXPECT_EQ(wrong([] { Unbox<int>(Box("3")); }), text);
    EXPECT_EQ(wrong([] { Unbox<int>(std::make_shared<Bakery::Cake>()); }), text);
    // A null box is a different error from a wrong type.
    EXPECT_THROW(Unbox<int>(nullptr), NullReferenceException);
    // The Try form reports a mismatch as a null result instead of throwing.
    EXPECT_EQ(TryUnbox<long>(Box(3)), nullptr);
}

TEST(BoxTest, ObjectsAreTheirOwnBoxes) {
    auto tart = std::make_shared<Bakery::Tart>();
    auto boxed = Box(tart);
    // Boxing an object adds no wrapper: the result points to the same instance.
    EXPECT_EQ(boxed.get(), static_cast<Object*>(tart.get()));
    EXPECT_EQ(&boxed->GetType(), &TypeOf<Bakery::Tart>());
    std::shared_ptr<Bakery::Cake> asCake = tart;
    EXPECT_EQ(&Box(asCake)->GetType(), &TypeOf<Bakery::Tart>());  // the run-time class
    EXPECT_EQ(Object().GetType().FullName(), "object");
    // An unregistered class still has a type.
    EXPECT_EQ(Bakery::Plain().GetType().FullName(), "Bakery.Plain");
}

TEST(BoxTest, RunTimeLookupBeforeTheFirstTypeOfIsReplacedByTheDescription) {
    Bakery::Tin<float> tin;
    const Type& early = tin.GetType();  // a template class: nothing described it yet
    // The early lookup yields a provisional Type without generic arguments. TypeOf then installs
    // the described one, and later lookups on the same object return that, so a Type reference
    // taken early may not compare equal to a later one.
    EXPECT_FALSE(early.IsGenericType());
    const Type& described = TypeOf<Bakery::Tin<float>>();
    EXPECT_TRUE(described.IsGenericType());
    EXPECT_EQ(described.FullName(), "Bakery.Tin<float>");
    EXPECT_EQ(&tin.GetType(), &described);
}

TEST(BoxTest, ErasedValuesThroughTheirType) {
    const Type& ints = TypeOf<int>();
    // The result has no static type, so the caller must cast it back to the type that the Type
    // object stands for.
    auto erased = ints.Unbox(Box(4));
    EXPECT_EQ(*std::static_pointer_cast<int>(erased), 4);
    EXPECT_EQ(Unbox<int>(ints.Box(erased)), 4);
    EXPECT_THROW(ints.Unbox(Box(4L)), InvalidCastException);
    EXPECT_THROW(ints.Unbox(nullptr), NullReferenceException);
    // Null is handled differently by direction: boxing it gives null, while unboxing it throws.
    EXPECT_EQ(ints.Box(nullptr), nullptr);

    // A class unboxes as itself or a subclass.
    auto tart = std::make_shared<Bakery::Tart>();
    // The erased pointer must be the address of the Cake part, since callers cast it straight to
    // Cake. Hence the step through Cake* before the comparison.
    EXPECT_EQ(TypeOf<Bakery::Cake>().Unbox(tart).get(), static_cast<void*>(static_cast<Bakery::Cake*>(tart.get())));
    // The reverse fails: an object that is just a Cake cannot be unboxed as a Tart.
    EXPECT_THROW(TypeOf<Bakery::Tart>().Unbox(std::make_shared<Bakery::Cake>()), InvalidCastException);
    EXPECT_THROW(TypeOf<Bakery::Cake>().Unbox(Box(1)), InvalidCastException);
}

}  // namespace
