/*
 * Provides the small interfaces and classes that the container tests register: plain services,
 * disposable ones that report to a journal, classes with several constructors, a dependency cycle,
 * and consumers of a sequence or of the container itself. The journal and the construction counter
 * are static and outlive a single test, so a test that reads them has to reset them first. The
 * declarations at the end announce the types to the runtime, and their descriptions are in
 * ContainerTestTypes.cpp, except for Box.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/container/IServiceContainer.h"
#include "runtime/Exceptions.h"
#include "runtime/IDisposable.h"
#include "runtime/Object.h"
#include "runtime/ReadOnlyList.h"
#include "runtime/Type.h"

// Small services for the container's tests.
namespace ContainerTests {

// What the services did, in order.
class Journal {
public:
    static void Write(std::string line) {
        std::lock_guard guard(Mutex());
        Lines().push_back(std::move(line));
    }
    // Answers a copy that is finished before the lock is released, so the caller can walk it while
    // other threads go on writing.
    static std::vector<std::string> Read() {
        std::lock_guard guard(Mutex());
        return Lines();
    }
    static void Clear() {
        std::lock_guard guard(Mutex());
        Lines().clear();
    }

private:
    // A local static is built on first use, and the language makes that first use thread-safe.
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
};

class IA {
public:
    virtual ~IA() = default;
    virtual std::string Name() const = 0;
};

class IB {
public:
    virtual ~IB() = default;
};

class IC {
public:
    virtual ~IC() = default;
};

class IX {
public:
    virtual ~IX() = default;
    virtual int Id() const = 0;
};

class A : public IA {
public:
    std::string Name() const override { return "A"; }
};

class A2 : public IA {
public:
    std::string Name() const override { return "A2"; }
};

class B : public IB {};
class C : public IC {};

// The number becomes the Id, so a test can tell which registration answered: X3 gives 3.
template <int N>
class XOf : public IX {
public:
    int Id() const override { return N; }
};
using X1 = XOf<1>;
using X2 = XOf<2>;
using X3 = XOf<3>;
using X4 = XOf<4>;
using X5 = XOf<5>;

// A service of two interfaces; the second base puts IB's part away from the object's start.
class AB : public IA, public IB {
public:
    std::string Name() const override { return "AB"; }
};

// Known to the runtime's common root, so it can be registered as an untyped instance.
class RootedA : public System::Object, public IA {
public:
    std::string Name() const override { return "RootedA"; }
};

// Writes "dispose <name>" to the journal; the failing kind throws afterwards.
class Tracked : public System::IDisposable {
public:
    explicit Tracked(std::string name, bool fails = false) : name(std::move(name)), fails(fails) {}
    void Dispose() override {
        // Written before the throw, so a failed disposal still leaves its line and the order stays
        // readable.
        Journal::Write("dispose " + name);
        if (fails) throw System::InvalidOperationException("cannot dispose " + name);
    }

private:
    std::string name;
    bool fails;
};

// Tracked is the second base, so its IDisposable part does not lie at the start of the object.
class TrackedA : public IA, public Tracked {
public:
    TrackedA() : Tracked("TrackedA") {}
    std::string Name() const override { return "TrackedA"; }
};

class TrackedB : public IB, public Tracked {
public:
    TrackedB() : Tracked("TrackedB") {}
};

class TrackedC : public IC, public Tracked {
public:
    TrackedC() : Tracked("TrackedC") {}
};

class FailingX : public IX, public Tracked {
public:
    // With the flag set, Dispose writes "dispose FailingX" and then throws "cannot dispose
    // FailingX".
    FailingX() : Tracked("FailingX", true) {}
    int Id() const override { return 0; }
};

// A second failing service with its own name, so that two failures can be told apart.
class FailingY : public IB, public Tracked {
public:
    FailingY() : Tracked("FailingY", true) {}
};

// Constructor selection.
class PairOrSingle {
public:
    // In each initializer the outer name is the member and the inner one the parameter.
    PairOrSingle(std::shared_ptr<IA> a, std::shared_ptr<IB> b) : a(std::move(a)), b(std::move(b)), used(2) {}
    explicit PairOrSingle(std::shared_ptr<IA> a) : a(std::move(a)), used(1) {}
    std::shared_ptr<IA> a;
    std::shared_ptr<IB> b;
    // Holds the parameter count of the constructor that ran; with 1, b stays null.
    int used;
};

class PairOrOther {
public:
    // The arguments are dropped, so an object of this class does not show which constructor made
    // it.
    PairOrOther(std::shared_ptr<IA>, std::shared_ptr<IB>) {}
    explicit PairOrOther(std::shared_ptr<IC>) {}
};

class NeedsC {
public:
    explicit NeedsC(std::shared_ptr<IC> c) : c(std::move(c)) {}
    std::shared_ptr<IC> c;
};

class NeedsCOrNothing {
public:
    NeedsCOrNothing() : used(0) {}
    explicit NeedsCOrNothing(std::shared_ptr<IC> c) : c(std::move(c)), used(1) {}
    std::shared_ptr<IC> c;
    // Tells the empty constructor (0) from one that was handed a null c (1).
    int used;
};

// The implicit C++ constructor exists, but the runtime description lists none.
class Unconstructible {};

// A(B) and B(A).
class ICycleA {
public:
    virtual ~ICycleA() = default;
};
class ICycleB {
public:
    virtual ~ICycleB() = default;
};
class CycleA : public ICycleA {
public:
    explicit CycleA(std::shared_ptr<ICycleB>) {}
};
class CycleB : public ICycleB {
public:
    explicit CycleB(std::shared_ptr<ICycleA>) {}
};

class Collector {
public:
    // The sequence is kept, so a test can walk it after construction.
    explicit Collector(System::Collections::Generic::IEnumerable<std::shared_ptr<IX>> items)
        : items(std::move(items)) {}
    System::Collections::Generic::IEnumerable<std::shared_ptr<IX>> items;
};

class NeedsContainer {
public:
    explicit NeedsContainer(std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer> container)
        : container(std::move(container)) {}
    // This is a shared owner: what the pointer owns lives at least as long as this object.
    std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer> container;
};

// Takes the same argument through the inherited constructor but is a class of its own for
// registration.
class KeepsContainer : public NeedsContainer {
public:
    using NeedsContainer::NeedsContainer;
};

// Counts its constructions; slow enough that racing threads overlap.
class Counted : public IA {
public:
    Counted() {
        // Counted before the pause, so a second thread that enters during those 5 ms raises the
        // total to 2.
        ++constructions;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string Name() const override { return "Counted"; }
    // Being inline, there is one counter for all the source files that include this header.
    static inline std::atomic<int> constructions{0};
};

class ThrowingConstructor : public IA {
public:
    // The object never comes to exist, so its destructor does not run.
    ThrowingConstructor() { throw System::FormatException("bad settings"); }
    std::string Name() const override { return "ThrowingConstructor"; }
};

// Display names.
class Holder {
public:
    class Inner : public IA {
    public:
        std::string Name() const override { return "Inner"; }
    };
};

// Each T makes a separate class, so Box<int> and Box<std::vector<std::string>> can be registered
// side by side.
template <class T>
class Box : public IA {
public:
    std::string Name() const override { return "Box"; }
};

}  // namespace ContainerTests

CREAMLINE_DECLARE_TYPE(ContainerTests::IA);
CREAMLINE_DECLARE_TYPE(ContainerTests::IB);
CREAMLINE_DECLARE_TYPE(ContainerTests::IC);
CREAMLINE_DECLARE_TYPE(ContainerTests::IX);
CREAMLINE_DECLARE_TYPE(ContainerTests::A);
CREAMLINE_DECLARE_TYPE(ContainerTests::A2);
CREAMLINE_DECLARE_TYPE(ContainerTests::B);
CREAMLINE_DECLARE_TYPE(ContainerTests::C);
CREAMLINE_DECLARE_TYPE(ContainerTests::X1);
CREAMLINE_DECLARE_TYPE(ContainerTests::X2);
CREAMLINE_DECLARE_TYPE(ContainerTests::X3);
CREAMLINE_DECLARE_TYPE(ContainerTests::X4);
CREAMLINE_DECLARE_TYPE(ContainerTests::X5);
CREAMLINE_DECLARE_TYPE(ContainerTests::AB);
CREAMLINE_DECLARE_TYPE(ContainerTests::RootedA);
CREAMLINE_DECLARE_TYPE(ContainerTests::TrackedA);
CREAMLINE_DECLARE_TYPE(ContainerTests::TrackedB);
CREAMLINE_DECLARE_TYPE(ContainerTests::TrackedC);
CREAMLINE_DECLARE_TYPE(ContainerTests::FailingX);
CREAMLINE_DECLARE_TYPE(ContainerTests::FailingY);
CREAMLINE_DECLARE_TYPE(ContainerTests::PairOrSingle);
CREAMLINE_DECLARE_TYPE(ContainerTests::PairOrOther);
CREAMLINE_DECLARE_TYPE(ContainerTests::NeedsC);
CREAMLINE_DECLARE_TYPE(ContainerTests::NeedsCOrNothing);
CREAMLINE_DECLARE_TYPE(ContainerTests::Unconstructible);
CREAMLINE_DECLARE_TYPE(ContainerTests::ICycleA);
CREAMLINE_DECLARE_TYPE(ContainerTests::ICycleB);
CREAMLINE_DECLARE_TYPE(ContainerTests::CycleA);
CREAMLINE_DECLARE_TYPE(ContainerTests::CycleB);
CREAMLINE_DECLARE_TYPE(ContainerTests::Collector);
CREAMLINE_DECLARE_TYPE(ContainerTests::NeedsContainer);
CREAMLINE_DECLARE_TYPE(ContainerTests::KeepsContainer);
CREAMLINE_DECLARE_TYPE(ContainerTests::Counted);
CREAMLINE_DECLARE_TYPE(ContainerTests::ThrowingConstructor);
CREAMLINE_DECLARE_TYPE(ContainerTests::Holder);
CREAMLINE_DECLARE_TYPE(ContainerTests::Holder::Inner);
// A partial specialization covers every T at once and has to be visible wherever a Box is used,
// hence its place in the header.
template <class T>
struct System::TypeDescription<ContainerTests::Box<T>> {
    // The digit after the backquote is the number of generic arguments; the display name is
    // expected to read like "ContainerTests.Box<int>".
    static constexpr std::string_view name = "ContainerTests.Box`1";
    using GenericArguments = System::TypeList<T>;
    static void Describe(System::TypeBuilder<ContainerTests::Box<T>>& b) {
        // The word template is needed because the type of b depends on T.
        b.template Implements<ContainerTests::IA>().template Constructor<>();
    }
};
