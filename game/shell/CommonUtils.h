#pragma once

#include <cstddef>
#include <vector>

namespace Tarv {

// Comparison of two lists by prefix. Any thread.
class CommonUtils {
public:
    enum class ElementsEntry {
        // The lists differ at a position that both have.
        None = 0,
        // The first is a strict prefix of the second.
        FirstIsAPartOfSecond = 1,
        // The second is a strict prefix of the first.
        SecondIsAPartOfFirst = 2,
        Equals = 3,
    };

    template <class M>
    static bool Equals(const M& a, const M& b) {
        return a == b;
    }

    template <class M>
    static ElementsEntry GetListsElementsEntry(const std::vector<M>& first, const std::vector<M>& second) {
        std::size_t i = 0;
        for (; i < first.size() && i < second.size(); ++i)
            if (!Equals(first[i], second[i])) return ElementsEntry::None;
        if (first.size() == second.size()) return ElementsEntry::Equals;
        return i == first.size() ? ElementsEntry::FirstIsAPartOfSecond : ElementsEntry::SecondIsAPartOfFirst;
    }
};

}  // namespace Tarv
