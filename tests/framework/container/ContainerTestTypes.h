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
    static std::vector<std::string> Read() {
        std::lock_guard guard(Mutex());
        return Lines();
    }
    static void Clear() {
        std::lock_guard guard(Mutex());
        Lines().clear();
    }

private:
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
        Journal::Write("dispose " + name);
        if (fails) throw System::InvalidOperationException("cannot dispose " + name);
    }

private:
    std::string name;
    bool fails;
};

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
    FailingX() : Tracked("FailingX", true) {}
    int Id() const override { return 0; }
};

class FailingY : public IB, public Tracked {
public:
    FailingY() : Tracked("FailingY", true) {}
};

// Constructor selection.
class PairOrSingle {
public:
    PairOrSingle(std::shared_ptr<IA> a, std::shared_ptr<IB> b) : a(std::move(a)), b(std::move(b)), used(2) {}
    explicit PairOrSingle(std::shared_ptr<IA> a) : a(std::move(a)), used(1) {}
    std::shared_ptr<IA> a;
    std::shared_ptr<IB> b;
    int used;
};

class PairOrOther {
public:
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
    int used;
};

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
    explicit Collector(System::Collections::Generic::IEnumerable<std::shared_ptr<IX>> items)
        : items(std::move(items)) {}
    System::Collections::Generic::IEnumerable<std::shared_ptr<IX>> items;
};

class NeedsContainer {
public:
    explicit NeedsContainer(std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer> container)
        : container(std::move(container)) {}
    std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer> container;
};

class KeepsContainer : public NeedsContainer {
public:
    using NeedsContainer::NeedsContainer;
};

// Counts its constructions; slow enough that racing threads overlap.
class Counted : public IA {
public:
    Counted() {
        ++constructions;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string Name() const override { return "Counted"; }
    static inline std::atomic<int> constructions{0};
};

class ThrowingConstructor : public IA {
public:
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

template <class T>
class Box : public IA {
public:
    std::string Name() const override { return "Box"; }
};

}  // namespace ContainerTests

CREAMLINE_TYPE(ContainerTests::IA, "ContainerTests.IA") {
    b.Interface();
}
CREAMLINE_TYPE(ContainerTests::IB, "ContainerTests.IB") {
    b.Interface();
}
CREAMLINE_TYPE(ContainerTests::IC, "ContainerTests.IC") {
    b.Interface();
}
CREAMLINE_TYPE(ContainerTests::IX, "ContainerTests.IX") {
    b.Interface();
}
CREAMLINE_TYPE(ContainerTests::A, "ContainerTests.A") {
    b.Implements<ContainerTests::IA>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::A2, "ContainerTests.A2") {
    b.Implements<ContainerTests::IA>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::B, "ContainerTests.B") {
    b.Implements<ContainerTests::IB>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::C, "ContainerTests.C") {
    b.Implements<ContainerTests::IC>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::X1, "ContainerTests.X1") {
    b.Implements<ContainerTests::IX>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::X2, "ContainerTests.X2") {
    b.Implements<ContainerTests::IX>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::X3, "ContainerTests.X3") {
    b.Implements<ContainerTests::IX>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::X4, "ContainerTests.X4") {
    b.Implements<ContainerTests::IX>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::X5, "ContainerTests.X5") {
    b.Implements<ContainerTests::IX>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::AB, "ContainerTests.AB") {
    b.Implements<ContainerTests::IA>().Implements<ContainerTests::IB>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::RootedA, "ContainerTests.RootedA") {
    b.Implements<ContainerTests::IA>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::TrackedA, "ContainerTests.TrackedA") {
    b.Implements<ContainerTests::IA>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::TrackedB, "ContainerTests.TrackedB") {
    b.Implements<ContainerTests::IB>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::TrackedC, "ContainerTests.TrackedC") {
    b.Implements<ContainerTests::IC>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::FailingX, "ContainerTests.FailingX") {
    b.Implements<ContainerTests::IX>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::FailingY, "ContainerTests.FailingY") {
    b.Implements<ContainerTests::IB>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::PairOrSingle, "ContainerTests.PairOrSingle") {
    b.Constructor<std::shared_ptr<ContainerTests::IA>>()
        .Constructor<std::shared_ptr<ContainerTests::IA>, std::shared_ptr<ContainerTests::IB>>();
}
CREAMLINE_TYPE(ContainerTests::PairOrOther, "ContainerTests.PairOrOther") {
    b.Constructor<std::shared_ptr<ContainerTests::IA>, std::shared_ptr<ContainerTests::IB>>()
        .Constructor<std::shared_ptr<ContainerTests::IC>>();
}
CREAMLINE_TYPE(ContainerTests::NeedsC, "ContainerTests.NeedsC") {
    b.Constructor<std::shared_ptr<ContainerTests::IC>>();
}
CREAMLINE_TYPE(ContainerTests::NeedsCOrNothing, "ContainerTests.NeedsCOrNothing") {
    b.Constructor<>().Constructor<std::shared_ptr<ContainerTests::IC>>();
}
CREAMLINE_TYPE(ContainerTests::Unconstructible, "ContainerTests.Unconstructible") {}
CREAMLINE_TYPE(ContainerTests::ICycleA, "ContainerTests.ICycleA") {
    b.Interface();
}
CREAMLINE_TYPE(ContainerTests::ICycleB, "ContainerTests.ICycleB") {
    b.Interface();
}
CREAMLINE_TYPE(ContainerTests::CycleA, "ContainerTests.CycleA") {
    b.Implements<ContainerTests::ICycleA>().Constructor<std::shared_ptr<ContainerTests::ICycleB>>();
}
CREAMLINE_TYPE(ContainerTests::CycleB, "ContainerTests.CycleB") {
    b.Implements<ContainerTests::ICycleB>().Constructor<std::shared_ptr<ContainerTests::ICycleA>>();
}
CREAMLINE_TYPE(ContainerTests::Collector, "ContainerTests.Collector") {
    b.Constructor<System::Collections::Generic::IEnumerable<std::shared_ptr<ContainerTests::IX>>>();
}
CREAMLINE_TYPE(ContainerTests::NeedsContainer, "ContainerTests.NeedsContainer") {
    b.Constructor<std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer>>();
}
CREAMLINE_TYPE(ContainerTests::KeepsContainer, "ContainerTests.KeepsContainer") {
    b.Base<ContainerTests::NeedsContainer>().Constructor<std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer>>();
}
CREAMLINE_TYPE(ContainerTests::Counted, "ContainerTests.Counted") {
    b.Implements<ContainerTests::IA>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::ThrowingConstructor, "ContainerTests.ThrowingConstructor") {
    b.Implements<ContainerTests::IA>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::Holder, "ContainerTests.Holder") {}
CREAMLINE_TYPE(ContainerTests::Holder::Inner, "ContainerTests.Holder+Inner") {
    b.Implements<ContainerTests::IA>().Constructor<>();
}
template <class T>
struct System::TypeDescription<ContainerTests::Box<T>> {
    static constexpr std::string_view name = "ContainerTests.Box`1";
    using GenericArguments = System::TypeList<T>;
    static void Describe(System::TypeBuilder<ContainerTests::Box<T>>& b) {
        b.template Implements<ContainerTests::IA>().template Constructor<>();
    }
};
