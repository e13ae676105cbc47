/*
 * Copies a description and treats its tag list as a set when adding and comparing.
 */
#include "game/shell/ContentItemInfo.h"

#include <algorithm>
#include <set>

namespace Code {

ContentItemInfo::ContentItemInfo(const ContentItemInfo* other) {
    if (other) *this = *other;
}

bool ContentItemInfo::TryToAddTag(const std::string& tag) {
    if (std::find(Tags.begin(), Tags.end(), tag) != Tags.end()) return false;
    Tags.push_back(tag);
    return true;
}

bool ContentItemInfo::TagEquals(const std::vector<std::string>& tags) const {
    // {a, b, a} equals {b, a}, and two empty lists are equal.
    return std::set<std::string>(Tags.begin(), Tags.end()) == std::set<std::string>(tags.begin(), tags.end());
}

}  // namespace Code
