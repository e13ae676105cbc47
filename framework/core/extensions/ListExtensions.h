#pragma once

#include <list>
#include <unordered_set>
#include <vector>

#include "runtime/Exceptions.h"

namespace Modules::General {

// Queue-like operations on growable lists; a null list (pointer) counts as empty where stated.
namespace ListExtensions {

template <class T>
bool IsNullOrEmpty(const std::vector<T>* list) {
    return list == nullptr || list->empty();
}
template <class T>
bool IsNullOrEmpty(const std::vector<T>& list) {
    return list.empty();
}

template <class T>
T First(const std::vector<T>* list) {
    return IsNullOrEmpty(list) ? T{} : list->front();
}
template <class T>
T First(const std::vector<T>& list) {
    return First(&list);
}
template <class T>
T Last(const std::vector<T>* list) {
    return IsNullOrEmpty(list) ? T{} : list->back();
}
template <class T>
T Last(const std::vector<T>& list) {
    return Last(&list);
}

template <class T>
void Enqueue(std::vector<T>& list, T item) {
    list.push_back(std::move(item));
}

// An empty list: ArgumentOutOfRangeException, the list unchanged.
template <class T>
const T& Peek(const std::vector<T>& list) {
    if (list.empty()) throw System::ArgumentOutOfRangeException("index");
    return list.front();
}
template <class T>
T Dequeue(std::vector<T>& list) {
    if (list.empty()) throw System::ArgumentOutOfRangeException("index");
    T item = std::move(list.front());
    list.erase(list.begin());
    return item;
}

}  // namespace ListExtensions

namespace LinkedListExtensions {

template <class T>
bool IsNullOrEmpty(const std::list<T>* list) {
    return list == nullptr || list->empty();
}
template <class T, class Range>
void AddRangeAsLast(std::list<T>& list, const Range& items) {
    for (const auto& item : items) list.push_back(item);
}
// Moves every node of items to the end of list, in order, without copying (constant time).
template <class T>
void AddRangeAsLast(std::list<T>& list, std::list<T>&& items) {
    list.splice(list.end(), items);
}

}  // namespace LinkedListExtensions

// Helpers for any set type with insert, find and iteration (std::set, std::unordered_set).
namespace HashSetExtensions {

template <class Set>
bool IsNullOrEmpty(const Set* set) {
    return set == nullptr || set->empty();
}
template <class Set, class T>
void AddIfNotContains(Set& set, const T& item) {
    if (set.find(item) == set.end()) set.insert(item);
}
template <class Set, class Range>
void AddRange(Set& set, const Range& items) {
    for (const auto& item : items) set.insert(item);
}
template <class Set, class Range>
void AddRangeIfNotContains(Set& set, const Range& items) {
    for (const auto& item : items) AddIfNotContains(set, item);
}
// The element met at position index while enumerating the set; the empty value when the set is
// null or empty or the index is out of range.
template <class Set>
typename Set::value_type ItemAtIndexLinear(const Set* set, int index) {
    if (IsNullOrEmpty(set) || index < 0 || index >= static_cast<int>(set->size())) return typename Set::value_type{};
    auto it = set->begin();
    std::advance(it, index);
    return *it;
}

}  // namespace HashSetExtensions
}  // namespace Modules::General
