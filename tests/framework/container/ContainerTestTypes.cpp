/*
 * Describes the test services to the runtime's type system: each block ties a C++ class to its
 * registered name and lists, through the builder b, its interfaces and the constructors that may
 * be called. The names matter beyond this place, because the registration tests look classes up by
 * them and expect them in error messages. Box is a template and is described in the header
 * instead.
 */
#include "tests/framework/container/ContainerTestTypes.h"

// No constructor is listed for an interface; the registration tests expect a refusal when IA
// itself is named as the class to build.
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
// Both interfaces are listed because tests bind AB to IA as well as to IB.
CREAMLINE_TYPE(ContainerTests::AB, "ContainerTests.AB") {
    b.Implements<ContainerTests::IA>().Implements<ContainerTests::IB>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::RootedA, "ContainerTests.RootedA") {
    b.Implements<ContainerTests::IA>().Constructor<>();
}
// Only the service interface is described; the disposal part comes from the C++ base Tracked and
// is not mentioned here.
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
// The short constructor is listed first, while the class declares the long one first.
CREAMLINE_TYPE(ContainerTests::PairOrSingle, "ContainerTests.PairOrSingle") {
    b.Constructor<std::shared_ptr<ContainerTests::IA>>()
        .Constructor<std::shared_ptr<ContainerTests::IA>, std::shared_ptr<ContainerTests::IB>>();
}
// Neither parameter list contains the other, so with IA, IB and IC all registered both
// constructors can be satisfied.
CREAMLINE_TYPE(ContainerTests::PairOrOther, "ContainerTests.PairOrOther") {
    b.Constructor<std::shared_ptr<ContainerTests::IA>, std::shared_ptr<ContainerTests::IB>>()
        .Constructor<std::shared_ptr<ContainerTests::IC>>();
}
CREAMLINE_TYPE(ContainerTests::NeedsC, "ContainerTests.NeedsC") {
    b.Constructor<std::shared_ptr<ContainerTests::IC>>();
}
// Without an IC registration the empty constructor is still usable, unlike in NeedsC.
CREAMLINE_TYPE(ContainerTests::NeedsCOrNothing, "ContainerTests.NeedsCOrNothing") {
    b.Constructor<>().Constructor<std::shared_ptr<ContainerTests::IC>>();
}
// The empty body leaves the runtime no constructor to call, although plain C++ could create the
// object.
CREAMLINE_TYPE(ContainerTests::Unconstructible, "ContainerTests.Unconstructible") {}
CREAMLINE_TYPE(ContainerTests::ICycleA, "ContainerTests.ICycleA") {
    b.Interface();
}
CREAMLINE_TYPE(ContainerTests::ICycleB, "ContainerTests.ICycleB") {
    b.Interface();
}
// Building CycleA asks for ICycleB, whose class CycleB asks for ICycleA again, so the chain has no
// end.
CREAMLINE_TYPE(ContainerTests::CycleA, "ContainerTests.CycleA") {
    b.Implements<ContainerTests::ICycleA>().Constructor<std::shared_ptr<ContainerTests::ICycleB>>();
}
CREAMLINE_TYPE(ContainerTests::CycleB, "ContainerTests.CycleB") {
    b.Implements<ContainerTests::ICycleB>().Constructor<std::shared_ptr<ContainerTests::ICycleA>>();
}
// The parameter is a sequence of IX services, not a single one.
CREAMLINE_TYPE(ContainerTests::Collector, "ContainerTests.Collector") {
    b.Constructor<System::Collections::Generic::IEnumerable<std::shared_ptr<ContainerTests::IX>>>();
}
// The container counts among its own built-in services, so this parameter needs no registration.
CREAMLINE_TYPE(ContainerTests::NeedsContainer, "ContainerTests.NeedsContainer") {
    b.Constructor<std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer>>();
}
CREAMLINE_TYPE(ContainerTests::Counted, "ContainerTests.Counted") {
    b.Implements<ContainerTests::IA>().Constructor<>();
}
// Described like any other class; the error appears only when the constructor runs.
CREAMLINE_TYPE(ContainerTests::ThrowingConstructor, "ContainerTests.ThrowingConstructor") {
    b.Implements<ContainerTests::IA>().Constructor<>();
}
CREAMLINE_TYPE(ContainerTests::Holder, "ContainerTests.Holder") {}
// The plus sign parts the nested class from its outer one, and messages are expected to show it
// unchanged.
CREAMLINE_TYPE(ContainerTests::Holder::Inner, "ContainerTests.Holder+Inner") {
    b.Implements<ContainerTests::IA>().Constructor<>();
}

// The base class is a concrete service, hence Base and not Implements, and the constructor is
// listed again for the derived class.
CREAMLINE_TYPE(ContainerTests::KeepsContainer, "ContainerTests.KeepsContainer") {
    b.Base<ContainerTests::NeedsContainer>().Constructor<std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer>>();
}
