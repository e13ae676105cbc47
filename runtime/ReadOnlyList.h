#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/Exceptions.h"

// Read-only sequence views with the managed collection contracts' names. They are what a
// constructor takes to receive every registered service of a kind, e.g.
//   Shop(System::Collections::Generic::IEnumerable<std::shared_ptr<IOffer>> offers);
// TypeOf maps them to System.Collections.Generic.IEnumerable<T>, IReadOnlyCollection<T> and
// IReadOnlyList<T>. A view shares one immutable vector, so copies are cheap. A default-made view
// is null (IsNull); a view made from a vector, even an empty one, is not.
namespace System::Collections::Generic {

template <class T>
class IEnumerable {
public:
    using value_type = T;

    IEnumerable() = default;
    explicit IEnumerable(std::vector<T> items) : items_(std::make_shared<const std::vector<T>>(std::move(items))) {}

    bool IsNull() const noexcept { return items_ == nullptr; }
    // The elements; empty for a null view.
    const std::vector<T>& Items() const noexcept { return items_ ? *items_ : Empty(); }
    auto begin() const noexcept { return Items().begin(); }
    auto end() const noexcept { return Items().end(); }

protected:
    static const std::vector<T>& Empty() {
        static const std::vector<T> empty;
        return empty;
    }
    std::shared_ptr<const std::vector<T>> items_;
};

template <class T>
class IReadOnlyCollection : public IEnumerable<T> {
public:
    using IEnumerable<T>::IEnumerable;
    std::size_t Count() const noexcept { return this->Items().size(); }
};

template <class T>
class IReadOnlyList : public IReadOnlyCollection<T> {
public:
    using IReadOnlyCollection<T>::IReadOnlyCollection;
    // Throws ArgumentOutOfRangeException outside 0..Count-1.
    const T& operator[](std::size_t index) const {
        if (index >= this->Count()) {
            throw ArgumentOutOfRangeException(
                "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
        return this->Items()[index];
    }
};

}  // namespace System::Collections::Generic
