/*
 * Tests delegates over member functions, free functions and lambdas: when two are equal, what a
 * call reaches and how long the target lives. Equality goes by object and method, or by function,
 * while a lambda equals only copies of the same wrapper. A target object can come as a raw
 * pointer, a shared_ptr or a handle with Get(). The shared_ptr keeps its object alive, and a
 * handle whose object is gone turns calls into no-ops. The small structs serve as targets.
 */
#include "runtime/Delegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

namespace {

using namespace System;

// Add and Sub share a signature, so delegates to them differ by method alone. Add, Get and Text
// return void, int and a string, which covers each kind of result a call on a dead handle has to
// supply.
struct Counter {
    int total = 0;
    void Add(int v) { total += v; }
    void Sub(int v) { total -= v; }
    int Get() const { return total; }
    std::string Text() const { return std::to_string(total); }
};

struct Base {
    virtual ~Base() = default;
    virtual int Value() const { return 1; }
};
struct Derived : Base {
    int Value() const override { return 2; }
};

// Two bases at different addresses inside one object.
struct Left {
    // The virtual destructor and the field give this base a size of its own, so the Right part of
    // Both lies at another address than the whole object.
    virtual ~Left() = default;
    int left = 0;
};
struct Right {
    virtual ~Right() = default;
    virtual void Hit(int) {}
};
struct Both : Left, Right {};

// Shared by the tests in this file, so a test that checks it has to reset it first.
int freeTotal = 0;
void FreeAdd(int v) { freeTotal += v; }
void FreeOther(int v) { freeTotal -= v; }

TEST(DelegateTest, EqualityTable) {
    Counter a, b;
    Both both;
    auto shared = std::make_shared<Counter>();
    auto lambda = [](int) {};
    Action<int> lambdaWrapper(lambda);
    // A copy keeps the identity of the wrapper it came from, unlike a second wrapper made from the
    // same lambda.
    Action<int> lambdaCopy = lambdaWrapper;

    struct Case {
        const char* name;
        Action<int> left;
        Action<int> right;
        bool equal;
    };
    const Case cases[] = {
        {"same method, same object", Action<int>::Bind<&Counter::Add>(&a), Action<int>::Bind<&Counter::Add>(&a), true},
        {"same method, other object", Action<int>::Bind<&Counter::Add>(&a), Action<int>::Bind<&Counter::Add>(&b), false},
        {"other method, same object", Action<int>::Bind<&Counter::Add>(&a), Action<int>::Bind<&Counter::Sub>(&a), false},
        {"shared and raw target of one object", Action<int>::Bind<&Counter::Add>(shared),
         Action<int>::Bind<&Counter::Add>(shared.get()), true},
        {"free function with itself", Action<int>(&FreeAdd), Action<int>(FreeAdd), true},
        {"two free functions", Action<int>(&FreeAdd), Action<int>(&FreeOther), false},
        {"two wrappers of one lambda value", Action<int>(lambda), Action<int>(lambda), false},
        {"a wrapper and its copy", lambdaWrapper, lambdaCopy, true},
        {"lambda wrapper and free function", Action<int>([](int v) { FreeAdd(v); }), Action<int>(&FreeAdd), false},
        {"one object through two pointer types", Action<int>::Bind<&Right::Hit>(static_cast<Right*>(&both)),
         Action<int>::Bind<&Right::Hit>(&both), true},
        {"two empty delegates", Action<int>(), Action<int>(nullptr), true},
        {"empty and bound", Action<int>(), Action<int>::Bind<&Counter::Add>(&a), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.name;
        EXPECT_EQ(c.left != c.right, !c.equal) << c.name;
        if (c.equal) {
            // Equal delegates must hash alike or a hash set would store both. Unequal ones may
            // collide, so their hashes are not compared.
            EXPECT_EQ(std::hash<Action<int>>{}(c.left), std::hash<Action<int>>{}(c.right)) << c.name;
        }
    }
}

TEST(DelegateTest, InvokesTheBoundTarget) {
    Counter c;
    auto add = Action<int>::Bind<&Counter::Add>(&c);
    add(5);
    add.Invoke(2);
    EXPECT_EQ(c.total, 7);

    // A pointer to const is enough here because Get is a const method.
    auto get = Func<int>::Bind<&Counter::Get>(static_cast<const Counter*>(&c));
    EXPECT_EQ(get(), 7);

    // A virtual method bound through the base calls the override.
    auto derived = std::make_shared<Derived>();
    auto value = Func<int>::Bind<&Base::Value>(std::static_pointer_cast<Base>(derived));
    EXPECT_EQ(value(), 2);

    freeTotal = 0;
    Action<int>{&FreeAdd}(3);
    EXPECT_EQ(freeTotal, 3);

    int captured = 0;
    Func<std::string, int> text([&captured](int v) {
        captured = v;
        return std::to_string(v);
    });
    EXPECT_EQ(text(42), "42");
    EXPECT_EQ(captured, 42);
}

TEST(DelegateTest, SharedTargetIsKeptAliveRawIsNot) {
    std::weak_ptr<Counter> weak;
    Action<int> d;
    {
        auto c = std::make_shared<Counter>();
        // The weak pointer watches the object without owning it, so after the block `d` is its
        // only owner.
        weak = c;
        d = Action<int>::Bind<&Counter::Add>(c);
    }
    ASSERT_FALSE(weak.expired());
    d(4);
    EXPECT_EQ(weak.lock()->total, 4);
    // Emptying the delegate drops that last reference and destroys the Counter.
    d = nullptr;
    EXPECT_TRUE(weak.expired());
}

TEST(DelegateTest, EmptyDelegateThrowsOnInvokeAndNullTargetIsRejected) {
    Action<int> empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(static_cast<bool>(empty));
    EXPECT_THROW(empty(1), NullReferenceException);
    EXPECT_THROW(Action<int>::Bind<&Counter::Add>(static_cast<Counter*>(nullptr)), ArgumentNullException);
    EXPECT_THROW(Action<int>::Bind<&Counter::Add>(std::shared_ptr<Counter>()), ArgumentNullException);
    // A null function pointer gives an empty delegate, whereas a null target object is refused at
    // Bind.
    EXPECT_TRUE(Action<int>(static_cast<void (*)(int)>(nullptr)).IsEmpty());
}

// A handle that lets go of its object without owning it, as engine handles do.
template <class T>
struct WeakHandle {
    // Copies of a handle share this cell, so clearing it through one handle is seen by the copy
    // held in a delegate. It must not be null itself, since Get dereferences it unchecked.
    std::shared_ptr<T*> cell;
    T* Get() const { return *cell; }
};

TEST(DelegateTest, HandleTargetIsIgnoredOnceItsObjectIsGone) {
    Counter c;
    WeakHandle<Counter> handle{std::make_shared<Counter*>(&c)};
    auto add = Action<int>::Bind<&Counter::Add>(handle);
    auto get = Func<int>::Bind<&Counter::Get>(handle);
    auto text = Func<std::string>::Bind<&Counter::Text>(handle);
    add(3);
    EXPECT_EQ(get(), 3);
    EXPECT_EQ(text(), "3");

    *handle.cell = nullptr;  // the object is gone
    EXPECT_NO_THROW(add(4));
    EXPECT_EQ(c.total, 3);
    // The counter still holds 3, so a result of 0 shows that the method was not run and a default
    // value was returned. The string below is empty for the same reason.
    EXPECT_EQ(get(), 0);
    EXPECT_EQ(text(), "");
    // Losing the object does not make the delegate empty, which is why calling it does nothing
    // instead of throwing NullReferenceException.
    EXPECT_FALSE(add.IsEmpty());
}

TEST(DelegateTest, HandleTargetComparesByObjectAndMethod) {
    Counter a, b;
    WeakHandle<Counter> first{std::make_shared<Counter*>(&a)};
    WeakHandle<Counter> second{std::make_shared<Counter*>(&a)};  // another handle to the same object
    WeakHandle<Counter> other{std::make_shared<Counter*>(&b)};
    auto bound = Action<int>::Bind<&Counter::Add>(first);
    EXPECT_EQ(bound, Action<int>::Bind<&Counter::Add>(second));
    EXPECT_EQ(bound, Action<int>::Bind<&Counter::Add>(&a));
    EXPECT_NE(bound, Action<int>::Bind<&Counter::Sub>(first));
    EXPECT_NE(bound, Action<int>::Bind<&Counter::Add>(other));
    EXPECT_EQ(bound.Target(), static_cast<const void*>(&a));

    // Still equal once the object is gone, so a dead handler can be taken out again.
    auto copy = bound;
    *first.cell = nullptr;
    EXPECT_EQ(bound, copy);
    // The cell is null by now, so this match must rest on the address known when the delegate was
    // bound.
    EXPECT_EQ(bound, Action<int>::Bind<&Counter::Add>(&a));

    // A handle may lose its object after binding but must have one at the time of Bind.
    WeakHandle<Counter> empty{std::make_shared<Counter*>(nullptr)};
    EXPECT_THROW(Action<int>::Bind<&Counter::Add>(empty), ArgumentNullException);
}

TEST(DelegateTest, WorksAsHashSetKey) {
    Counter a, b;
    std::unordered_set<Action<int>> set;
    set.insert(Action<int>::Bind<&Counter::Add>(&a));
    set.insert(Action<int>::Bind<&Counter::Add>(&a));
    set.insert(Action<int>::Bind<&Counter::Add>(&b));
    set.insert(Action<int>(&FreeAdd));
    set.insert(Action<int>(&FreeAdd));
    // Five inserts leave three entries: Add on a, Add on b and FreeAdd, with the two repeats
    // dropped.
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(set.count(Action<int>::Bind<&Counter::Add>(&b)), 1u);
    EXPECT_EQ(Action<int>::Bind<&Counter::Add>(&a).Target(), static_cast<const void*>(&a));
}

}  // namespace
