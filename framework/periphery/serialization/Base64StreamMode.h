/*
 * Tells Base64Stream whether to make a writer (Encode) or a reader (Decode).
 */
#pragma once

namespace Modules::Atrium::Serialization {

enum class Base64StreamMode { Encode = 0, Decode = 1 };

}  // namespace Modules::Atrium::Serialization
