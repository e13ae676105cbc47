#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/core/container/ObjectRef.h"

namespace Modules::Atrium::Ioc {

// The upcasts that move an erased object from one type's part to a base's or interface's part,
// found once and then replayed.
class CastPath {
public:
    // An empty path when `from` is `to`; Valid() is false when no path exists.
    static CastPath Find(const System::Type& from, const System::Type& to);

    bool Valid() const noexcept { return valid; }
    ObjectPtr Apply(ObjectPtr value) const;

private:
    struct Step {
        const System::Type* from;
        const System::Type* to;
        System::Type::Erased (*cast)(const System::Type::Erased&);  // none: a base class step
    };
    static bool Search(const System::Type& from, const System::Type& to, std::vector<Step>& steps);

    std::vector<Step> steps;
    bool valid = false;
};

// What the container asks of the runtime's type registry beyond single calls.
class ServiceTypes {
public:
    // The run-time class of an erased object.
    static const System::Type& RuntimeTypeOf(const ServiceObject& object);
    // The object at its part of `target`: an upcast, or a checked cast through its run-time class;
    // none when the object is not a `target`.
    static ObjectPtr ConvertTo(const ServiceObject& object, const System::Type& target);
    // A class that can be constructed: not abstract, not an interface, not an open generic.
    static bool IsConcreteClass(const System::Type& type);
    // The element type of IReadOnlyList<E>, IReadOnlyCollection<E> or IEnumerable<E>; else none.
    static const System::Type* ServiceCollectionElement(const System::Type& type);
    // A read-only array of `collectionType` (one of the three collection types) holding the items,
    // each pointing at its element-type part, in order.
    static ObjectPtr MakeServiceArray(const System::Type& collectionType, std::span<const ObjectPtr> items);
};

}  // namespace Modules::Atrium::Ioc
