#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace Modules::General::ServicesInitialization {

// What changed in an observable list: the kind of change and the item.
template <class T>
struct CollectionChange {
    enum class Action { Add, Remove };
    Action action;
    T item;
};

// A list that tells its observer about every addition and removal, after it happened.
template <class T>
class ObservableList {
public:
    using Observer = std::function<void(const ObservableList& sender, const CollectionChange<T>& change)>;

    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    void Add(T item) {
        items_.push_back(item);
        Notify(CollectionChange<T>{CollectionChange<T>::Action::Add, std::move(item)});
    }
    bool Remove(const T& item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        T removed = *it;
        items_.erase(it);
        Notify(CollectionChange<T>{CollectionChange<T>::Action::Remove, std::move(removed)});
        return true;
    }
    bool Contains(const T& item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    std::size_t Count() const { return items_.size(); }
    const std::vector<T>& Items() const { return items_; }

private:
    void Notify(const CollectionChange<T>& change) {
        if (observer_) observer_(*this, change);
    }

    std::vector<T> items_;
    Observer observer_;
};

}  // namespace Modules::General::ServicesInitialization
