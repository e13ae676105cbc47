#pragma once

#include <string_view>

namespace App {

// Makes the outbox file of a kit (empty) when it is not there yet, so a person finds the file of
// a kit the run did not use. A folder or file that cannot be made is logged.
void EnsureOutboxFile(std::string_view kit);

}  // namespace App
