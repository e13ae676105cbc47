#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

// A list the social platform answers: none when it answered no list at all, which is not the
// same answer as an empty list.
template <class T>
using SocialArray = std::optional<std::vector<std::shared_ptr<T>>>;

}  // namespace Engine
