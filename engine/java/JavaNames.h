#pragma once

#include <string>
#include <string_view>

namespace Engine::Detail {

// Java class and interface names, interned: equal names give the same pointer, which lives for
// the whole program. Declarations and proxies keep the pointer so that matching an argument to
// a parameter compares pointers instead of long dotted names. Any thread.
const std::string* InternJavaName(std::string_view name);

}  // namespace Engine::Detail
