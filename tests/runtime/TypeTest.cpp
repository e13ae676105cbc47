/*
 * Registers a small set of Shop classes with the runtime type registry and checks what can then be
 * done knowing only a Type: naming, lookup, casts, construction, field access, enumerations,
 * collections and disposal. The descriptions list bases, interfaces, constructors and fields, and
 * the tests read them back through TypeOf or Type::Find. Values travel as Type::Erased, a shared
 * pointer without its C++ type, so the address inside has to match the Type it is used with; Cast,
 * MostDerived and DynamicCast move it when the Type changes. Types are compared by address,
 * because equal constructions yield the same Type object.
 */
#include "runtime/Type.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Box.h"

// A small shop model registered the way framework code registers its classes.
namespace Shop {

struct Order {
    int order = 0;
};
struct Binding {
    std::string target;
};

struct IWallet {
    virtual ~IWallet() = default;
    virtual int Coins() const = 0;
};

struct IShop {
    virtual ~IShop() = default;
    virtual std::string Title() const = 0;
};

// Blue and Azure share the value 4, so going from number to name has to pick one of them.
enum class Color { Red = 1, Blue = 4, Azure = 4 };

// Has two polymorphic bases, so its IWallet part and its IDisposable part are separate subobjects,
// and a pointer to one cannot be reinterpreted as the other.
class Wallet : public IWallet, public System::IDisposable {
public:
    explicit Wallet(int c = 0) : coins(c) {}
    int Coins() const override { return coins; }
    void Dispose() override { disposed = true; }
    int coins;
    bool disposed = false;
};

// Deriving from Object is what lets the cast test call GetType on a kiosk it holds only as an
// Object.
class ShopBase : public System::Object {
public:
    int baseField = 1;
};

// IShop is the second base, so an upcast must move the pointer.
class Store : public ShopBase, public IShop {
public:
    Store() = default;
    Store(std::shared_ptr<IWallet> w, int n) : wallet(std::move(w)), count(n) {}
    // Adds to count, which starts at 0 through its member initializer; wallets of 7 and 5 coins
    // give 12. A null element would be dereferenced, so the sequence must hold real wallets.
    explicit Store(System::Collections::Generic::IEnumerable<std::shared_ptr<IWallet>> all) {
        for (const auto& w : all) count += w->Coins();
    }
    std::string Title() const override { return title; }

    std::string title = "store";
    std::shared_ptr<IWallet> wallet;
    int count = 0;
    std::vector<int> prices;
    Color color = Color::Red;
    // Shared by the whole program and not reset between tests: once the field test has run, it
    // stays at 3.
    static inline int opened = 0;
};

class Outlet : public Store {};           // no declaration of its own
class Kiosk : public Outlet {};           // its own declaration
class Hidden : public Store {
    Hidden() = default;                   // private: built through a factory
public:
    static std::shared_ptr<Hidden> Make(int n) {
        // Calls new directly because std::make_shared builds the object from outside the class and
        // could not reach the private constructor.
        auto h = std::shared_ptr<Hidden>(new Hidden());
        h->count = n;
        return h;
    }
};

struct Outer {
    struct Inner {};
};

template <class T>
struct Crate {
    std::vector<T> items;
};

// Declared ahead because the two nodes refer to each other; a shared_ptr member accepts a type
// that is still incomplete.
struct NodeB;
struct NodeA {
    std::shared_ptr<NodeB> next;
};
struct NodeB {
    std::vector<std::shared_ptr<NodeA>> back;
};

// Gets no description below, which makes it the sample for the fallback behaviour.
struct Unregistered {};

}  // namespace Shop

// All these declarations come before the first description because descriptions name types that
// are described further down: NodeA has a field pointing to NodeB, whose own description follows
// it.
CREAMLINE_DECLARE_TYPE(Shop::IWallet);
CREAMLINE_DECLARE_TYPE(Shop::IShop);
CREAMLINE_DECLARE_TYPE(Shop::Color);
CREAMLINE_DECLARE_TYPE(Shop::Wallet);
CREAMLINE_DECLARE_TYPE(Shop::ShopBase);
CREAMLINE_DECLARE_TYPE(Shop::Store);
CREAMLINE_DECLARE_TYPE(Shop::Outlet);
CREAMLINE_DECLARE_TYPE(Shop::Kiosk);
CREAMLINE_DECLARE_TYPE(Shop::Hidden);
CREAMLINE_DECLARE_TYPE(Shop::Outer);
CREAMLINE_DECLARE_TYPE(Shop::Outer::Inner);
CREAMLINE_DECLARE_TYPE(Shop::NodeA);
CREAMLINE_DECLARE_TYPE(Shop::NodeB);

CREAMLINE_TYPE(Shop::IWallet, "Shop.IWallet") { b.Interface(); }
CREAMLINE_TYPE(Shop::IShop, "Shop.IShop") { b.Interface(); }
// The order of the values matters: Blue is listed before Azure, and the name returned for 4 is the
// first one listed.
CREAMLINE_TYPE(Shop::Color, "Shop.Color") {
    b.Value("Red", Shop::Color::Red).Value("Blue", Shop::Color::Blue).Value("Azure", Shop::Color::Azure);
}
// Both interfaces have to be listed here for the registry to know them. The tests rely on this to
// cast a wallet to IWallet and to find its Dispose.
CREAMLINE_TYPE(Shop::Wallet, "Shop.Wallet") {
    b.Implements<Shop::IWallet>().Implements<System::IDisposable>().Constructor<int>();
}
CREAMLINE_TYPE(Shop::ShopBase, "Shop.ShopBase") { b.Field("baseField", &Shop::ShopBase::baseField); }
// Lists only what Store itself adds; baseField is reached through the Base link. The constructors
// are told apart by their parameter types, and the two Declare calls attach values that are later
// looked up by their C++ type.
CREAMLINE_TYPE(Shop::Store, "Shop.Store") {
    b.Base<Shop::ShopBase>()
        .Implements<Shop::IShop>()
        .Constructor<>()
        .Constructor<std::shared_ptr<Shop::IWallet>, int>()
        .Constructor<System::Collections::Generic::IEnumerable<std::shared_ptr<Shop::IWallet>>>()
        .Field("title", &Shop::Store::title)
        .Field("wallet", &Shop::Store::wallet)
        .Field("count", &Shop::Store::count)
        .Field("prices", &Shop::Store::prices)
        .Field("color", &Shop::Store::color)
        .StaticField("opened", &Shop::Store::opened)
        .Declare(Shop::Order{10})
        .Declare(Shop::Binding{"Shop.IShop"})
        .Module("Game");
}
CREAMLINE_TYPE(Shop::Outlet, "Shop.Outlet") { b.Base<Shop::Store>().Constructor<>(); }
// Registers no constructor, so its constructor list is empty although Outlet and Store have
// theirs. Its own Order of -5 hides the 10 declared on Store, while the Binding is still
// inherited.
CREAMLINE_TYPE(Shop::Kiosk, "Shop.Kiosk") { b.Base<Shop::Outlet>().Declare(Shop::Order{-5}); }
// The lambda stands in for a constructor taking an int, so callers invoke it like any other and
// receive the object made by the factory.
CREAMLINE_TYPE(Shop::Hidden, "Shop.Hidden") {
    b.Base<Shop::Store>().Constructor<int>([](int n) { return Shop::Hidden::Make(n); });
}
CREAMLINE_TYPE(Shop::Outer, "Shop.Outer") {}
CREAMLINE_TYPE(Shop::Outer::Inner, "Shop.Outer+Inner") {}
CREAMLINE_TYPE(Shop::NodeA, "Shop.NodeA") { b.Field("next", &Shop::NodeA::next); }
CREAMLINE_TYPE(Shop::NodeB, "Shop.NodeB") { b.Field("back", &Shop::NodeB::back); }

// One partial specialization describes every Crate. The name is that of the open definition, with
// the number of parameters after the backtick, and GenericArguments supplies the actual ones, so
// Crate<int> is the same Type as MakeGeneric on "Shop.Crate`1" with int.
template <class T>
struct System::TypeDescription<Shop::Crate<T>> {
    static constexpr std::string_view name = "Shop.Crate`1";
    using GenericArguments = System::TypeList<T>;
    static void Describe(System::TypeBuilder<Shop::Crate<T>>& b) { b.Field("items", &Shop::Crate<T>::items); }
};

namespace {

using namespace System;
using Collections::Generic::IEnumerable;
using Collections::Generic::IReadOnlyList;

// Checks full names for keywords, classes, nested types, generics and arrays, and then how a name
// splits into namespace, declaring type and short name.
TEST(TypeTest, DisplayNames) {
    const Type& intType = TypeOf<int>();
    // The arguments form one flat list that is dealt out by the count after each backtick: Outer`1
    // takes int, then Inner`1 takes string, giving "Ns.Outer<int>+Inner<string>".
    const Type& innerGeneric = Type::MakeGeneric(Type::Definition("Ns.Outer`1+Inner`1"), {&intType, &TypeOf<std::string>()});
    struct Case {
        const Type& type;
        const char* name;
    };
    // Pointers and const do not show in a name: shared_ptr<const IShop> is plain "Shop.IShop".
    // Array ranks read from the outermost inwards, so a one-dimensional array of two-dimensional
    // int arrays is "int[][,]". A definition keeps its commas but no arguments, as in
    // "Dictionary<,>".
    const Case cases[] = {
        {TypeOf<bool>(), "bool"},
        {TypeOf<char>(), "char"},
        {TypeOf<signed char>(), "sbyte"},
        {TypeOf<unsigned char>(), "byte"},
        {TypeOf<short>(), "short"},
        {TypeOf<unsigned short>(), "ushort"},
        {TypeOf<int>(), "int"},
        {TypeOf<unsigned>(), "uint"},
        {TypeOf<long long>(), "long"},
        {TypeOf<std::uint64_t>(), "ulong"},
        {TypeOf<float>(), "float"},
        {TypeOf<double>(), "double"},
        {TypeOf<std::string>(), "string"},
        {TypeOf<Object>(), "object"},
        {TypeOf<void>(), "void"},
        {TypeOf<IDisposable>(), "System.IDisposable"},
        {TypeOf<Shop::Store>(), "Shop.Store"},
        {TypeOf<std::shared_ptr<const Shop::IShop>>(), "Shop.IShop"},
        {TypeOf<Shop::Outer::Inner>(), "Shop.Outer+Inner"},
        {TypeOf<std::vector<std::string>>(), "System.Collections.Generic.List<string>"},
        {TypeOf<std::unordered_map<std::string, std::vector<int>>>(),
         "System.Collections.Generic.Dictionary<string, System.Collections.Generic.List<int>>"},
        {TypeOf<std::map<int, std::shared_ptr<Shop::IWallet>>>(),
         "System.Collections.Generic.SortedDictionary<int, Shop.IWallet>"},
        {TypeOf<IEnumerable<std::shared_ptr<Shop::IWallet>>>(), "System.Collections.Generic.IEnumerable<Shop.IWallet>"},
        {TypeOf<Shop::Crate<Shop::Outer::Inner>>(), "Shop.Crate<Shop.Outer+Inner>"},
        {Type::MakeArray(intType), "int[]"},
        {Type::MakeArray(intType, 2), "int[,]"},
        {Type::MakeArray(Type::MakeArray(intType, 2)), "int[][,]"},
        {Type::MakeArray(Type::MakeArray(TypeOf<std::vector<int>>(), 3), 1), "System.Collections.Generic.List<int>[][,,]"},
        {Type::ListDefinition(), "System.Collections.Generic.List<>"},
        {Type::DictionaryDefinition(), "System.Collections.Generic.Dictionary<,>"},
        {innerGeneric, "Ns.Outer<int>+Inner<string>"},
        {Type::Definition("Ns.Outer`1+Inner`1"), "Ns.Outer<>+Inner<>"},
        {Type::MakeGeneric(Type::Definition("Ns.Host+Item`1"), {&intType}), "Ns.Host+Item<int>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.type.FullName(), c.name);

    // The short name is the part after the last plus sign, and the namespace is still that of the
    // outer class. Generic arguments are left out of the short name.
    EXPECT_EQ(TypeOf<Shop::Outer::Inner>().Name(), "Inner");
    EXPECT_EQ(TypeOf<Shop::Outer::Inner>().Namespace(), "Shop");
    EXPECT_EQ(TypeOf<Shop::Outer::Inner>().DeclaringType(), &TypeOf<Shop::Outer>());
    EXPECT_EQ(TypeOf<Shop::Store>().DeclaringType(), nullptr);
    EXPECT_EQ(innerGeneric.Name(), "Inner");
    EXPECT_EQ(innerGeneric.Namespace(), "Ns");
    EXPECT_EQ(TypeOf<std::vector<int>>().Name(), "List");
    EXPECT_EQ(TypeOf<std::vector<int>>().Namespace(), "System.Collections.Generic");
}

// Compares addresses throughout: however a type is reached, by C++ type, by factory or by
// definition and arguments, the same object must come back. Code that compares Type pointers
// depends on this.
TEST(TypeTest, OneTypePerCppTypeAndConstruction) {
    EXPECT_EQ(&TypeOf<long>(), &TypeOf<long long>());
    EXPECT_EQ(&TypeOf<const Shop::IShop&>(), &TypeOf<Shop::IShop>());
    EXPECT_EQ(&TypeOf<std::vector<int>>(), &Type::ListOf(TypeOf<int>()));
    EXPECT_EQ(&TypeOf<Shop::Crate<int>>(), &Type::MakeGeneric(Type::Definition("Shop.Crate`1"), {&TypeOf<int>()}));
    EXPECT_EQ(&Type::MakeArray(TypeOf<int>(), 2), &Type::MakeArray(TypeOf<int>(), 2));
    // The rank is part of an array's identity, so int[] and int[,] are different types.
    EXPECT_NE(&Type::MakeArray(TypeOf<int>(), 1), &Type::MakeArray(TypeOf<int>(), 2));

    const Type& list = TypeOf<std::vector<std::string>>();
    EXPECT_TRUE(list.IsGenericType());
    EXPECT_TRUE(list.IsGenericOf(Type::ListDefinition()));
    EXPECT_EQ(list.GenericArguments(), (std::vector<const Type*>{&TypeOf<std::string>()}));
    EXPECT_EQ(list.ElementType(), &TypeOf<std::string>());
    EXPECT_TRUE(Type::ListDefinition().IsGenericTypeDefinition());
    EXPECT_FALSE(list.IsGenericTypeDefinition());

    // Each bad construction has its own exception: a type that is not a definition, too few
    // arguments, a null argument, a definition name without a backtick count, and a rank below 1.
    EXPECT_THROW(Type::MakeGeneric(TypeOf<int>(), {&TypeOf<int>()}), InvalidOperationException);
    EXPECT_THROW(Type::MakeGeneric(Type::ListDefinition(), {}), ArgumentException);
    EXPECT_THROW(Type::MakeGeneric(Type::ListDefinition(), {nullptr}), ArgumentNullException);
    EXPECT_THROW(Type::Definition("Ns.NotGeneric"), ArgumentException);
    EXPECT_THROW(Type::MakeArray(TypeOf<int>(), 0), ArgumentOutOfRangeException);
}

// A type without a description still gets a usable Type, with its name taken from C++. It can be
// created and found by type_info, but Find does not know the name and there are no constructors or
// declarations to list.
TEST(TypeTest, UnregisteredTypesGetAFallbackName) {
    const Type& t = TypeOf<Shop::Unregistered>();
    EXPECT_EQ(t.FullName(), "Shop.Unregistered");
    EXPECT_EQ(Type::Find("Shop.Unregistered"), nullptr);
    EXPECT_TRUE(t.Constructors().empty());
    EXPECT_NE(t.CreateInstance(), nullptr);
    EXPECT_EQ(&Type::ForTypeInfo(typeid(Shop::Unregistered)), &t);
    EXPECT_EQ(t.GetDeclaration<Shop::Order>(), nullptr);
}

TEST(TypeTest, KindsAndFlags) {
    EXPECT_TRUE(TypeOf<Shop::IShop>().IsInterface());
    EXPECT_TRUE(TypeOf<Shop::IShop>().IsAbstract());
    EXPECT_TRUE(TypeOf<IDisposable>().IsInterface());
    EXPECT_TRUE(TypeOf<Shop::Store>().IsClass());
    EXPECT_FALSE(TypeOf<Shop::Store>().IsAbstract());
    EXPECT_TRUE(TypeOf<Shop::Color>().IsEnum());
    EXPECT_TRUE(TypeOf<Shop::Color>().IsValueType());
    EXPECT_TRUE(TypeOf<int>().IsValueType());
    EXPECT_TRUE(TypeOf<int>().IsKeyword());
    EXPECT_FALSE(TypeOf<std::string>().IsValueType());
    EXPECT_TRUE(Type::EnumerableOf(TypeOf<int>()).IsInterface());
    EXPECT_FALSE(Type::ListOf(TypeOf<int>()).IsInterface());
    EXPECT_EQ(TypeOf<Shop::Store>().Module(), "Game");
    // The module is not inherited: Outlet derives from Store, which is in "Game", yet reports the
    // default because its own description sets none.
    EXPECT_EQ(TypeOf<Shop::Outlet>().Module(), "creamline");
    EXPECT_EQ(TypeOf<int>().Module(), "System");
    EXPECT_EQ(TypeOf<Shop::Outlet>().BaseType(), &TypeOf<Shop::Store>());
}

// The target asks whether it can take the source, so the order is base first and derived second.
// Every class and value goes into Object, while a base does not go into a derived class.
TEST(TypeTest, Assignability) {
    const Type& ints = TypeOf<int>();
    struct Case {
        const Type& target;
        const Type& source;
        bool assignable;
    };
    // The collection rows follow a chain from list to read-only list to read-only collection to
    // enumerable, in that direction only. Arrays join it with rank 1 but not rank 2. Element types
    // must match, since a list of int is no sequence of long, and an open definition does not
    // stand for a closed list.
    const Case cases[] = {
        {TypeOf<Shop::IShop>(), TypeOf<Shop::Store>(), true},
        {TypeOf<Shop::ShopBase>(), TypeOf<Shop::Store>(), true},
        {TypeOf<Shop::IShop>(), TypeOf<Shop::Kiosk>(), true},  // through two bases
        {TypeOf<Shop::Store>(), TypeOf<Shop::Store>(), true},
        {TypeOf<Object>(), TypeOf<Shop::Store>(), true},
        {TypeOf<Object>(), ints, true},
        {TypeOf<Shop::Store>(), TypeOf<Shop::ShopBase>(), false},
        {TypeOf<Shop::IWallet>(), TypeOf<Shop::Store>(), false},
        {TypeOf<Shop::Outlet>(), TypeOf<Shop::Store>(), false},
        {TypeOf<IDisposable>(), TypeOf<Shop::Wallet>(), true},
        {Type::EnumerableOf(ints), TypeOf<std::vector<int>>(), true},
        {Type::ReadOnlyListOf(ints), Type::ListOf(ints), true},
        {Type::ReadOnlyCollectionOf(ints), Type::ReadOnlyListOf(ints), true},
        {Type::EnumerableOf(ints), Type::ReadOnlyCollectionOf(ints), true},
        {Type::EnumerableOf(ints), Type::MakeArray(ints), true},
        {Type::EnumerableOf(ints), Type::MakeArray(ints, 2), false},
        {Type::ReadOnlyListOf(ints), Type::EnumerableOf(ints), false},
        {Type::EnumerableOf(TypeOf<long>()), Type::ListOf(ints), false},
        {Type::ListOf(ints), Type::ListDefinition(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.target.IsAssignableFrom(c.source), c.assignable)
            << c.target.FullName() << " from " << c.source.FullName();
    }
    EXPECT_TRUE(TypeOf<Shop::Kiosk>().IsSubclassOf(TypeOf<Shop::ShopBase>()));
    // Subclass is strict, so a type is not a subclass of itself, although it is assignable from
    // itself.
    EXPECT_FALSE(TypeOf<Shop::Store>().IsSubclassOf(TypeOf<Shop::Store>()));
}

// Cast is called on the type that the erased pointer currently addresses and returns a pointer to
// the target part of the same object. Without that move, the static_pointer_cast from void to
// IShop would read the wrong address, because IShop is not Store's first base.
TEST(TypeTest, CastMovesThePointerToTheBaseOrInterface) {
    auto kiosk = std::make_shared<Shop::Kiosk>();
    kiosk->title = "corner";
    Type::Erased erased = kiosk;

    auto asShop = std::static_pointer_cast<Shop::IShop>(TypeOf<Shop::Kiosk>().Cast(erased, TypeOf<Shop::IShop>()));
    ASSERT_NE(asShop, nullptr);
    EXPECT_EQ(asShop.get(), static_cast<Shop::IShop*>(kiosk.get()));
    EXPECT_EQ(asShop->Title(), "corner");

    auto asObject = std::static_pointer_cast<Object>(TypeOf<Shop::Kiosk>().Cast(erased, TypeOf<Object>()));
    EXPECT_EQ(asObject.get(), static_cast<Object*>(kiosk.get()));
    // The object still reports Kiosk, because GetType gives the type of the whole object and not
    // of the base it is held by.
    EXPECT_EQ(&asObject->GetType(), &TypeOf<Shop::Kiosk>());

    // An unrelated target and a null input both give null instead of throwing, so callers have to
    // check the result. Casting to the same type gives back the same pointer.
    EXPECT_EQ(TypeOf<Shop::Kiosk>().Cast(erased, TypeOf<Shop::IWallet>()), nullptr);
    EXPECT_EQ(TypeOf<Shop::Kiosk>().Cast(nullptr, TypeOf<Shop::IShop>()), nullptr);
    EXPECT_EQ(TypeOf<Shop::Kiosk>().Cast(erased, TypeOf<Shop::Kiosk>()), erased);
    // The control block is shared, so the cast object keeps the original alive.
    EXPECT_EQ(asShop.use_count(), kiosk.use_count());

    EXPECT_EQ(&TypeOf<Shop::Store>().RuntimeTypeOf(kiosk.get()), &TypeOf<Shop::Kiosk>());

    // The base step on its own: Store's base ShopBase sits at the start of the object.
    Type::Link base = TypeOf<Shop::Outlet>().BaseLink();
    ASSERT_EQ(base.type, &TypeOf<Shop::Store>());
    Type::Erased outlet = TypeOf<Shop::Kiosk>().Cast(erased, TypeOf<Shop::Outlet>());
    EXPECT_EQ(base.cast(outlet).get(), static_cast<void*>(static_cast<Shop::Store*>(kiosk.get())));
    EXPECT_EQ(TypeOf<Shop::ShopBase>().BaseLink().type, nullptr);
}

// Plain Cast needs the real type to be known. Here only IShop is known, so the lookup first goes
// to the whole object and its run-time type and then from there to the target, which allows moves
// down and sideways.
TEST(TypeTest, DynamicCastStartsFromTheRunTimeType) {
    auto kiosk = std::make_shared<Shop::Kiosk>();
    std::shared_ptr<Shop::IShop> held = kiosk;  // known only through its interface
    const Type& shopType = TypeOf<Shop::IShop>();
    // Holds the address of the IShop part, not the start of the kiosk, so it must be used with
    // shopType and not with the Kiosk type.
    Type::Erased erased = Erase(held);

    const Type* runtime = nullptr;
    // Returns the start of the whole object and reports its type through the second argument; both
    // are needed, since the address is only meaningful together with that type.
    auto derived = shopType.MostDerived(erased, &runtime);
    EXPECT_EQ(runtime, &TypeOf<Shop::Kiosk>());
    EXPECT_EQ(derived.get(), static_cast<void*>(kiosk.get()));

    struct Case {
        const Type& target;
        void* expected;
    };
    // The expected addresses come from static_cast, so the compiler's own layout is the reference.
    // Hidden also derives from Store, but this object is not a Hidden, so the result is null.
    const Case cases[] = {
        {TypeOf<Shop::Kiosk>(), kiosk.get()},
        {TypeOf<Shop::Outlet>(), static_cast<Shop::Outlet*>(kiosk.get())},
        {TypeOf<Shop::ShopBase>(), static_cast<Shop::ShopBase*>(kiosk.get())},  // across to the other base
        {TypeOf<Shop::IShop>(), static_cast<Shop::IShop*>(kiosk.get())},
        {TypeOf<Shop::IWallet>(), nullptr},
        {TypeOf<Shop::Hidden>(), nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(shopType.DynamicCast(erased, c.target).get(), c.expected) << c.target.FullName();
    EXPECT_EQ(shopType.DynamicCast(nullptr, TypeOf<Shop::Kiosk>()), nullptr);
    EXPECT_EQ(Unerase<std::shared_ptr<Shop::Outlet>>(shopType.DynamicCast(erased, TypeOf<Shop::Outlet>())).get(),
              static_cast<Shop::Outlet*>(kiosk.get()));
}

TEST(TypeTest, ConstructorsByParameterTypes) {
    const Type& store = TypeOf<Shop::Store>();
    ASSERT_EQ(store.Constructors().size(), 3u);
    // The lookup wants the full parameter list in order. A list with int alone finds nothing,
    // although int is the second parameter here, and an empty list finds the constructor without
    // parameters.
    const auto* pair = store.FindConstructor({&TypeOf<Shop::IWallet>(), &TypeOf<int>()});
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->Signature(), "Void .ctor(Shop.IWallet, int)");
    EXPECT_EQ(pair->declaringType, &store);
    EXPECT_EQ(store.FindConstructor({&TypeOf<int>()}), nullptr);
    ASSERT_NE(store.FindConstructor({}), nullptr);
    EXPECT_EQ(store.FindConstructor({})->Signature(), "Void .ctor()");

    // The container resolves the wallet as its own type, then moves it to the parameter's type.
    auto wallet = std::make_shared<Shop::Wallet>(7);
    Type::Erased walletArg = TypeOf<Shop::Wallet>().Cast(wallet, TypeOf<Shop::IWallet>());
    // The arguments go in parameter order, each already in the form of its parameter type: the
    // wallet as IWallet and the number as an erased int.
    auto made = pair->Invoke({walletArg, Erase(3)});
    auto built = std::static_pointer_cast<Shop::Store>(made);
    EXPECT_EQ(built->wallet->Coins(), 7);
    EXPECT_EQ(built->count, 3);
    auto shop = std::static_pointer_cast<Shop::IShop>(store.Cast(made, TypeOf<Shop::IShop>()));
    EXPECT_EQ(shop->Title(), "store");

    // Missing arguments give none and the default value.
    auto defaults = std::static_pointer_cast<Shop::Store>(pair->Invoke({nullptr, nullptr}));
    EXPECT_EQ(defaults->wallet, nullptr);
    EXPECT_EQ(defaults->count, 0);
    // A null entry stands for a missing value, but the number of entries must still match: one
    // argument for two parameters throws.
    EXPECT_THROW(pair->Invoke({walletArg}), ArgumentException);

    // A collection parameter is the on-demand collection type of its element.
    const auto* all = store.FindConstructor({&Type::EnumerableOf(TypeOf<Shop::IWallet>())});
    ASSERT_NE(all, nullptr);
    const Type& param = *all->parameters[0];
    ASSERT_NE(param.Sequence(), nullptr);
    // Both wallets are cast to IWallet first, because the sequence holds IWallet pointers and
    // takes its elements as erased pointers of that type. Their 7 and 5 coins add up to the 12
    // expected below.
    Type::Erased wallets[] = {walletArg, TypeOf<Shop::Wallet>().Cast(std::make_shared<Shop::Wallet>(5), TypeOf<Shop::IWallet>())};
    Type::Erased list = param.Sequence()->make(std::span<const Type::Erased>(wallets, 2));
    EXPECT_EQ(param.Sequence()->count(list.get()), 2u);
    EXPECT_EQ(std::static_pointer_cast<Shop::Store>(all->Invoke({list}))->count, 12);

    // A factory constructor for a class whose constructor is not public.
    const auto* hidden = TypeOf<Shop::Hidden>().FindConstructor({&TypeOf<int>()});
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(std::static_pointer_cast<Shop::Hidden>(hidden->Invoke({Erase(9)}))->count, 9);
    // The factory needs an int and the default constructor is private, so there is no way to make
    // one without arguments, and the result is null.
    EXPECT_EQ(TypeOf<Shop::Hidden>().CreateInstance(), nullptr);
    // Constructors are those of the type itself.
    EXPECT_TRUE(TypeOf<Shop::Kiosk>().Constructors().empty());
}

// Reads and writes fields through their descriptions, given the object's address and an erased
// value. Own fields come first in the order they were registered, static ones included, followed
// by those of the base.
TEST(TypeTest, FieldsGetAndSet) {
    const Type& store = TypeOf<Shop::Store>();
    std::vector<std::string> names;
    for (const auto* f : store.AllFields()) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"title", "wallet", "count", "prices", "color", "opened", "baseField"}));

    Shop::Store s;
    const auto* title = store.FindField("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->type, &TypeOf<std::string>());
    EXPECT_EQ(*std::static_pointer_cast<std::string>(title->GetValue(&s)), "store");
    title->SetValue(&s, Erase(std::string("bakery")));
    EXPECT_EQ(s.title, "bakery");

    const auto* wallet = store.FindField("wallet");
    // The field's type is the interface itself and not a pointer to it. Its erased value is
    // likewise the wallet's IWallet address, where the string field above yields a pointer to a
    // string.
    EXPECT_EQ(wallet->type, &TypeOf<Shop::IWallet>());
    auto w = std::make_shared<Shop::Wallet>(2);
    // The wallet has to be moved to its IWallet part before it is stored, since the field keeps an
    // IWallet pointer.
    wallet->SetValue(&s, TypeOf<Shop::Wallet>().Cast(w, TypeOf<Shop::IWallet>()));
    EXPECT_EQ(s.wallet.get(), static_cast<Shop::IWallet*>(w.get()));
    EXPECT_EQ(wallet->GetValue(&s).get(), static_cast<void*>(static_cast<Shop::IWallet*>(w.get())));

    const auto* prices = store.FindField("prices");
    prices->SetValue(&s, Erase(std::vector<int>{1, 2}));
    EXPECT_EQ(s.prices, (std::vector<int>{1, 2}));
    auto copy = prices->GetValue(&s);
    EXPECT_EQ(prices->type->Sequence()->count(copy.get()), 2u);
    EXPECT_EQ(*std::static_pointer_cast<int>(prices->type->Sequence()->get(copy.get(), 1)), 2);

    const auto* color = store.FindField("color");
    EXPECT_EQ(color->type, &TypeOf<Shop::Color>());
    // An enumeration value is made from its number, so 4 fits both Blue and Azure, which compare
    // equal in C++.
    color->SetValue(&s, TypeOf<Shop::Color>().EnumFromInt64(4));
    EXPECT_EQ(s.color, Shop::Color::Blue);

    const auto* base = store.FindField("baseField");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->declaringType, &TypeOf<Shop::ShopBase>());
    // The inherited field is found through Store and set with the Store's own address, though it
    // is declared on ShopBase.
    base->SetValue(&s, Erase(5));
    EXPECT_EQ(s.baseField, 5);

    const auto* opened = store.FindField("opened");
    EXPECT_TRUE(opened->isStatic);
    EXPECT_FALSE(title->isStatic);
    // A static field belongs to no object, so null is passed in place of the address.
    opened->SetValue(nullptr, Erase(3));
    EXPECT_EQ(Shop::Store::opened, 3);

    EXPECT_EQ(store.FindField("Title"), nullptr);  // exact names only
}

// Each node's description leads to the other's, so resolving field types must cope with the circle
// and end at the same two Type objects.
TEST(TypeTest, TypesThatReferToEachOther) {
    const Type& a = TypeOf<Shop::NodeA>();
    const Type& b = TypeOf<Shop::NodeB>();
    EXPECT_EQ(a.FindField("next")->type, &b);
    EXPECT_EQ(b.FindField("back")->type->FullName(), "System.Collections.Generic.List<Shop.NodeA>");
    EXPECT_EQ(b.FindField("back")->type->ElementType(), &a);
}

// The field comes from the description template, so its type follows the argument: for Crate<int>,
// the value to set is a vector of int.
TEST(TypeTest, GenericDescriptionFields) {
    const Type& crate = TypeOf<Shop::Crate<int>>();
    Shop::Crate<int> c;
    crate.FindField("items")->SetValue(&c, Erase(std::vector<int>{4}));
    EXPECT_EQ(c.items, std::vector<int>{4});
}

// Checks the member list and both directions between names, numbers and erased values. Members
// keep their registration order, duplicates included, so three are listed for two distinct values.
TEST(TypeTest, EnumerationMembers) {
    const Type& color = TypeOf<Shop::Color>();
    ASSERT_EQ(color.EnumMembers().size(), 3u);
    EXPECT_EQ(color.EnumMembers()[1].name, "Blue");
    EXPECT_EQ(color.EnumMembers()[1].value, 4);
    ASSERT_NE(color.GetEnumName(4), nullptr);
    EXPECT_EQ(*color.GetEnumName(4), "Blue");  // the first member with the value
    // A number without a member gives a null name and no exception, so the result must be checked
    // before it is read.
    EXPECT_EQ(color.GetEnumName(2), nullptr);
    std::int64_t v = 0;
    EXPECT_TRUE(color.TryGetEnumValue("Red", v));
    EXPECT_EQ(v, 1);
    // Names are matched with their case, so "red" fails where "Red" succeeds.
    EXPECT_FALSE(color.TryGetEnumValue("red", v));
    Shop::Color azure = Shop::Color::Azure;
    // Takes the address of the enumeration value, not the value itself. Asking this of int throws,
    // as int is no enumeration.
    EXPECT_EQ(color.EnumToInt64(&azure), 4);
    EXPECT_EQ(*std::static_pointer_cast<Shop::Color>(color.EnumFromInt64(1)), Shop::Color::Red);
    int plain = 1;
    EXPECT_THROW(TypeOf<int>().EnumToInt64(&plain), ArgumentException);
}

TEST(TypeTest, DeclarationsComeFromTheNearestBaseThatHasOne) {
    struct Case {
        const Type& type;
        int order;  // 0: none
    };
    // Outlet declares nothing and takes 10 from Store, Kiosk's own -5 wins over that, and ShopBase
    // gets nothing because the search goes up towards bases and not down.
    const Case cases[] = {
        {TypeOf<Shop::Store>(), 10},
        {TypeOf<Shop::Outlet>(), 10},
        {TypeOf<Shop::Kiosk>(), -5},
        {TypeOf<Shop::ShopBase>(), 0},
        {TypeOf<Shop::IShop>(), 0},
    };
    for (const auto& c : cases) {
        const auto* d = c.type.GetDeclaration<Shop::Order>();
        if (c.order == 0) {
            EXPECT_EQ(d, nullptr) << c.type.FullName();
        } else {
            // The assertion has to come before the next line, which reads through the pointer.
            ASSERT_NE(d, nullptr) << c.type.FullName();
            EXPECT_EQ(d->order, c.order) << c.type.FullName();
        }
    }
    // Each kind is looked up on its own: the kiosk has its own order but inherits the binding.
    ASSERT_NE(TypeOf<Shop::Kiosk>().GetDeclaration<Shop::Binding>(), nullptr);
    EXPECT_EQ(TypeOf<Shop::Kiosk>().GetDeclaration<Shop::Binding>()->target, "Shop.IShop");
}

TEST(TypeTest, FindByName) {
    struct Case {
        const char* name;
        const Type* expected;
    };
    // Asked for ahead of the lookups, so that the closed list of int exists when it is searched
    // for by its written name.
    TypeOf<std::vector<int>>();
    // A name may carry its module after a comma, be a C# style keyword, or give a definition
    // either with a backtick count or with empty brackets. Case counts, and an unknown name gives
    // null.
    const Case cases[] = {
        {"Shop.Store", &TypeOf<Shop::Store>()},
        {"Shop.Store, Game", &TypeOf<Shop::Store>()},
        {"Shop.Outer+Inner", &TypeOf<Shop::Outer::Inner>()},
        {"int", &TypeOf<int>()},
        {"string", &TypeOf<std::string>()},
        {"System.Collections.Generic.List`1", &Type::ListDefinition()},
        {"System.Collections.Generic.List<>", &Type::ListDefinition()},
        {"System.Collections.Generic.List<int>", &TypeOf<std::vector<int>>()},
        {"Shop.Nowhere", nullptr},
        {"", nullptr},
        {"shop.store", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(Type::Find(c.name), c.expected) << c.name;
    EXPECT_EQ(Type::FromTypeInfo(typeid(Shop::Kiosk)), &TypeOf<Shop::Kiosk>());
}

// Described in a library file that nothing in this program refers to: the start-up registration
// must still run, with the whole description.
TEST(TypeTest, TypeKnownOnlyByNameIsRegisteredAtStart) {
    const Type* found = Type::Find("Testing.FoundOnlyByName");
    ASSERT_NE(found, nullptr);
    Type::Erased made = found->CreateInstance();
    ASSERT_NE(made, nullptr);
    const auto* marker = found->FindField("marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(Unerase<int>(marker->GetValue(made.get())), 7);
    EXPECT_TRUE(TypeOf<Object>().IsAssignableFrom(*found));
}

TEST(TypeTest, CollectionTypesMadeOnDemandMeetTheirCppViews) {
    // Made from the element alone, before any C++ view of it exists.
    const Type& list = Type::ReadOnlyListOf(TypeOf<Shop::IShop>());
    EXPECT_EQ(list.FullName(), "System.Collections.Generic.IReadOnlyList<Shop.IShop>");
    EXPECT_EQ(&list, &Type::ReadOnlyListOf(TypeOf<Shop::IShop>()));
    EXPECT_TRUE(list.IsGenericOf(Type::ReadOnlyListDefinition()));
    EXPECT_EQ(list.ElementType(), &TypeOf<Shop::IShop>());
    EXPECT_TRUE(Type::EnumerableOf(TypeOf<Shop::IShop>()).IsAssignableFrom(list));

    // The C++ view is the same Type and brings its operations.
    const Type& view = TypeOf<IReadOnlyList<std::shared_ptr<Shop::IShop>>>();
    EXPECT_EQ(&view, &list);
    ASSERT_NE(list.Sequence(), nullptr);
    auto store = std::make_shared<Shop::Store>();
    // The elements of this view are IShop pointers, so the store is moved to that part first. The
    // finished view is then read back through its real C++ type.
    Type::Erased element = TypeOf<Shop::Store>().Cast(store, TypeOf<Shop::IShop>());
    Type::Erased made = list.Sequence()->make(std::span<const Type::Erased>(&element, 1));
    auto typed = std::static_pointer_cast<IReadOnlyList<std::shared_ptr<Shop::IShop>>>(made);
    ASSERT_EQ(typed->Count(), 1u);
    EXPECT_EQ((*typed)[0]->Title(), "store");
    // With one element, index 1 is already past the end and throws.
    EXPECT_THROW((*typed)[1], ArgumentOutOfRangeException);
    EXPECT_TRUE(Type::EnumerableOf(TypeOf<Shop::IShop>()).IsAssignableFrom(view));
}

// Shows that a sequence can be made, counted and read for an element type that was only given as a
// Type, for both a class and a plain number.
TEST(TypeTest, CollectionAskedForByTypeAloneCanBeBuilt) {
    // No C++ code names a view of Wallet, yet the container can build one from a Type.
    const Type& wallets = Type::ReadOnlyCollectionOf(TypeOf<Shop::Wallet>());
    ASSERT_NE(wallets.Sequence(), nullptr);
    auto w = std::make_shared<Shop::Wallet>(3);
    // No cast is needed, as the element type is Wallet itself and the address already fits.
    Type::Erased element = w;
    auto made = wallets.Sequence()->make(std::span<const Type::Erased>(&element, 1));
    auto typed = Unerase<Collections::Generic::IReadOnlyCollection<std::shared_ptr<Shop::Wallet>>>(made);
    ASSERT_EQ(typed.Count(), 1u);
    EXPECT_EQ(typed.Items()[0], w);
    EXPECT_EQ(&TypeOf<Collections::Generic::IReadOnlyCollection<std::shared_ptr<Shop::Wallet>>>(), &wallets);

    const Type& numbers = Type::EnumerableOf(TypeOf<double>());
    ASSERT_NE(numbers.Sequence(), nullptr);
    Type::Erased values[] = {Erase(1.5), Erase(2.5)};
    auto list = numbers.Sequence()->make(std::span<const Type::Erased>(values, 2));
    EXPECT_EQ(numbers.Sequence()->count(list.get()), 2u);
    EXPECT_EQ(Unerase<double>(numbers.Sequence()->get(list.get(), 1)), 2.5);
    // A sequence seen as IEnumerable is read-only: its contents are fixed by make, and add throws.
    EXPECT_THROW(numbers.Sequence()->add(list.get(), Erase(3.0)), NotSupportedException);
}

TEST(TypeTest, ViewsMadeByTheRegistryBoxAndUnboxAsCopies) {
    using Wallets = IReadOnlyList<std::shared_ptr<Shop::Wallet>>;
    const Type& wallets = Type::ReadOnlyListOf(TypeOf<Shop::Wallet>());
    Type::Erased empty = wallets.CreateInstance();
    ASSERT_NE(empty, nullptr);
    // The pointer is not null, but the view it addresses is: creating one without elements gives
    // an unset view and not an empty list.
    EXPECT_TRUE(static_cast<const Wallets*>(empty.get())->IsNull());

    auto w = std::make_shared<Shop::Wallet>(5);
    Type::Erased element = w;
    Type::Erased made = wallets.Sequence()->make(std::span<const Type::Erased>(&element, 1));
    std::shared_ptr<Object> box = wallets.Box(made);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(&box->GetType(), &wallets);
    // Dropping the only other holder of the view first means that the single wallet read back
    // below has to come from the box.
    made.reset();  // the box holds its own copy

    Type::Erased back = wallets.Unbox(box);
    ASSERT_EQ(wallets.Sequence()->count(back.get()), 1u);
    EXPECT_EQ(Unerase<std::shared_ptr<Shop::Wallet>>(wallets.Sequence()->get(back.get(), 0)), w);
    // The three failures differ: a box of another type is an invalid cast, unboxing null is a null
    // reference, and boxing null quietly gives null.
    EXPECT_THROW(wallets.Unbox(Box(3)), InvalidCastException);
    EXPECT_THROW(wallets.Unbox(nullptr), NullReferenceException);
    EXPECT_EQ(wallets.Box(nullptr), nullptr);
}

// Drives a dictionary through erased keys and values. Setting "a" twice replaces the value, so one
// entry with 2 remains.
TEST(TypeTest, DictionaryOperations) {
    const Type& t = TypeOf<std::unordered_map<std::string, int>>();
    ASSERT_NE(t.Map(), nullptr);
    auto map = t.CreateInstance();
    t.Map()->set(map.get(), Erase(std::string("a")), Erase(1));
    t.Map()->set(map.get(), Erase(std::string("a")), Erase(2));
    EXPECT_EQ(t.Map()->count(map.get()), 1u);
    // Starts at a value the map does not hold, so the check after the loop also fails if the
    // callback was never run.
    int seen = 0;
    t.Map()->forEach(map.get(), [&](const Type::Erased& k, const Type::Erased& v) {
        EXPECT_EQ(*std::static_pointer_cast<std::string>(k), "a");
        seen = *std::static_pointer_cast<int>(v);
    });
    EXPECT_EQ(seen, 2);
    // Lists have sequence operations but no map operations, so a null Map tells the two kinds
    // apart.
    EXPECT_EQ(TypeOf<std::vector<int>>().Map(), nullptr);
}

// AsDisposable returns the object's IDisposable part, or null if it has none, so callers can try
// it on anything they hold.
TEST(TypeTest, DisposableDetection) {
    auto wallet = std::make_shared<Shop::Wallet>();
    auto disposable = TypeOf<Shop::Wallet>().AsDisposable(wallet);
    ASSERT_NE(disposable, nullptr);
    disposable->Dispose();
    EXPECT_TRUE(wallet->disposed);
    // Through the interface the container holds it under.
    auto asWallet = TypeOf<Shop::Wallet>().Cast(wallet, TypeOf<Shop::IWallet>());
    // IWallet itself says nothing of IDisposable, so the answer has to come from the object's
    // run-time type, Wallet.
    EXPECT_NE(TypeOf<Shop::IWallet>().AsDisposable(asWallet), nullptr);
    EXPECT_EQ(TypeOf<Shop::Store>().AsDisposable(std::make_shared<Shop::Store>()), nullptr);
    EXPECT_EQ(TypeOf<int>().AsDisposable(Erase(1)), nullptr);
}

}  // namespace
