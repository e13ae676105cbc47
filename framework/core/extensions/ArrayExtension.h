#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "runtime/Exceptions.h"
#include "runtime/Guid.h"

namespace Modules::General {

// Operations on arrays and indexed lists (std::vector). A random factory is any callable
// (int min, int maxExclusive) -> int answering a value in [min, maxExclusive).
namespace ArrayExtension {

inline int EngineRandom(int min, int maxExclusive) { return Engine::Random::Range(min, maxExclusive); }

// Element 0, or the empty value for an empty list.
template <class T>
T FirstObject(const std::vector<T>& list) {
    return list.empty() ? T{} : list.front();
}
// Null list: ArgumentNullException.
template <class T>
T FirstObject(const std::vector<T>* list) {
    if (list == nullptr) throw System::ArgumentNullException("list");
    return FirstObject(*list);
}

template <class T>
T LastObject(const std::vector<T>& list) {
    return list.empty() ? T{} : list.back();
}
template <class T>
T LastObject(const std::vector<T>* list) {
    if (list == nullptr) throw System::ArgumentNullException("list");
    return LastObject(*list);
}

template <class T, class RandomFactory>
T RandomObject(const std::vector<T>& list, RandomFactory&& randomFactory) {
    if (list.empty()) return T{};
    return list.at(static_cast<std::size_t>(randomFactory(0, static_cast<int>(list.size()))));
}
template <class T>
T RandomObject(const std::vector<T>& list) {
    return RandomObject(list, EngineRandom);
}

// A random subset without repetition, in random order: elementsCount clamped to 0 .. count.
template <class T>
std::vector<T> RandomObjects(const std::vector<T>& list, int elementsCount) {
    const int count = static_cast<int>(list.size());
    const int take = std::clamp(elementsCount, 0, count);
    std::vector<std::pair<System::Guid, std::size_t>> order;
    order.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) order.emplace_back(System::Guid::NewGuid(), i);
    std::sort(order.begin(), order.end());
    std::vector<T> result;
    result.reserve(static_cast<std::size_t>(take));
    for (int i = 0; i < take; ++i) result.push_back(list[order[static_cast<std::size_t>(i)].second]);
    return result;
}

// In place, from the end (Fisher and Yates): k = randomFactory(0, n), n = n - 1, swap k and n.
template <class T, class RandomFactory>
void Shuffle(std::vector<T>& list, RandomFactory&& randomFactory) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        const int k = randomFactory(0, n);
        --n;
        using std::swap;
        swap(list.at(static_cast<std::size_t>(k)), list[static_cast<std::size_t>(n)]);
    }
}
template <class T>
void Shuffle(std::vector<T>& list) {
    Shuffle(list, EngineRandom);
}

// False when the list already holds an equal element; else appends it.
template <class T>
bool AddExclusive(std::vector<T>& list, const T& element) {
    if (std::find(list.begin(), list.end(), element) != list.end()) return false;
    list.push_back(element);
    return true;
}

template <class T, class Range>
void AddRangeExclusive(std::vector<T>& list, const Range& elements) {
    for (const auto& element : elements) AddExclusive(list, static_cast<const T&>(element));
}

// False when already held; else inserts at index clamped to 0 .. count.
template <class T>
bool InsertExclusive(std::vector<T>& list, int index, const T& element) {
    if (std::find(list.begin(), list.end(), element) != list.end()) return false;
    const int at = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + at, element);
    return true;
}

namespace detail {
inline const Engine::Object* Live(const Engine::Object* o) { return o != nullptr && o->IsAlive() ? o : nullptr; }
template <class T>
const Engine::Object* Live(const Engine::Ref<T>& o) {
    return o.Get();
}
}  // namespace detail

// Engine objects (raw within a frame, or Refs): false for a null array or an absent value;
// else whether some element is that same object (destroyed elements never match).
template <class E, class V>
bool ArrayContains(const std::vector<E>* array, const V& value) {
    const Engine::Object* wanted = detail::Live(value);
    if (array == nullptr || wanted == nullptr) return false;
    for (const E& element : *array) {
        if (detail::Live(element) == wanted) return true;
    }
    return false;
}

// Engine objects: false when either is null or the counts differ; else each position must hold
// the same living object in both, or be absent (null or destroyed) in both.
template <class E>
bool ArrayEqual(const std::vector<E>* list1, const std::vector<E>* list2) {
    if (list1 == nullptr || list2 == nullptr || list1->size() != list2->size()) return false;
    for (std::size_t i = 0; i < list1->size(); ++i) {
        if (detail::Live((*list1)[i]) != detail::Live((*list2)[i])) return false;
    }
    return true;
}

// The elements of list1 missing from list2, then those of list2 missing from list1; duplicates kept.
template <class T>
std::vector<T> Diff(const std::vector<T>& list1, const std::vector<T>& list2) {
    std::vector<T> result;
    for (const T& e : list1) {
        if (std::find(list2.begin(), list2.end(), e) == list2.end()) result.push_back(e);
    }
    for (const T& e : list2) {
        if (std::find(list1.begin(), list1.end(), e) == list1.end()) result.push_back(e);
    }
    return result;
}

// The same array when its length is desiredLength (or at least that, with ensureAtLeast);
// otherwise an array of desiredLength whose leading elements are kept from the old one and the
// rest empty.
template <class T>
std::vector<T>& EnsureLength(std::vector<T>& array, int desiredLength, bool ensureAtLeast = false) {
    const auto length = static_cast<int>(array.size());
    if (length == desiredLength || (ensureAtLeast && length >= desiredLength)) return array;
    array.resize(static_cast<std::size_t>(std::max(desiredLength, 0)));
    return array;
}

// The same array for an index out of range; else a copy without that element.
template <class T>
std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
    if (index < 0 || index >= static_cast<int>(array.size())) return array;
    std::vector<T> result;
    result.reserve(array.size() - 1);
    for (int i = 0; i < static_cast<int>(array.size()); ++i) {
        if (i != index) result.push_back(array[static_cast<std::size_t>(i)]);
    }
    return result;
}

// Every element set to the value, to a fresh factory result, or to the factory of its index.
template <class T, class V>
std::vector<T>& FillWith(std::vector<T>& array, V&& valueOrFactory) {
    for (std::size_t i = 0; i < array.size(); ++i) {
        if constexpr (std::is_invocable_v<V&, int>) {
            array[i] = valueOrFactory(static_cast<int>(i));
        } else if constexpr (std::is_invocable_v<V&>) {
            array[i] = valueOrFactory();
        } else {
            array[i] = valueOrFactory;
        }
    }
    return array;
}

// A grid indexed [i][j]: cells visited with the second index outer and the first inner; a
// factory of two indexes gets (i, j).
template <class T, class V>
std::vector<std::vector<T>>& FillWith(std::vector<std::vector<T>>& grid, V&& valueOrFactory) {
    std::size_t columns = 0;
    for (const auto& row : grid) columns = std::max(columns, row.size());
    for (std::size_t j = 0; j < columns; ++j) {
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (j >= grid[i].size()) continue;
            if constexpr (std::is_invocable_v<V&, int, int>) {
                grid[i][j] = valueOrFactory(static_cast<int>(i), static_cast<int>(j));
            } else if constexpr (std::is_invocable_v<V&>) {
                grid[i][j] = valueOrFactory();
            } else {
                grid[i][j] = valueOrFactory;
            }
        }
    }
    return grid;
}

// Clears the list, then appends count elements: the value, a fresh factory result, or the
// factory of 0, 1, ...
template <class T, class V>
std::vector<T>& InitWith(std::vector<T>& list, V&& valueOrFactory, int count) {
    list.clear();
    for (int i = 0; i < count; ++i) {
        if constexpr (std::is_invocable_v<V&, int>) {
            list.push_back(valueOrFactory(i));
        } else if constexpr (std::is_invocable_v<V&>) {
            list.push_back(valueOrFactory());
        } else {
            list.push_back(valueOrFactory);
        }
    }
    return list;
}

// Calls breakFunc on each element in order and stops after the first call that answers true.
template <class Range, class F>
void ForEach(const Range& sequence, F&& breakFunc) {
    if constexpr (std::is_constructible_v<bool, const F&>) {
        if (!static_cast<bool>(breakFunc)) return;
    }
    for (const auto& element : sequence) {
        if (breakFunc(element)) return;
    }
}

}  // namespace ArrayExtension
}  // namespace Modules::General
