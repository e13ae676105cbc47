#pragma once

namespace Modules::General {

// Marks an AB-test data class that an application requires; declared in the class's type
// registration with `.Declare(RequiredAbData{})`. It carries nothing.
struct RequiredAbData {};

}  // namespace Modules::General
