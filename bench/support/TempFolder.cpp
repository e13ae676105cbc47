/*
 * Makes a uniquely named folder on construction and deletes its whole tree on destruction,
 * ignoring removal errors.
 */
#include "bench/support/TempFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace Bench {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "creamline-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
}

TempFolder::~TempFolder() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

}  // namespace Bench
