#pragma once

#include <filesystem>
#include <vector>

#include "services/ads_analytics/SocialPurchaseEvent.h"

namespace Modules::Analytics {

// The file of the impressions buffered for the social-network kit: one UTF-8 line ended by a
// line break, a JSON array of {"revenue":<number>} in impression order, each revenue written as
// the shortest text that reads back to the same double, with ".0" after a whole value
// ([{"revenue":0.0125},{"revenue":1.0}]). Saving writes a temporary file beside it, flushes it
// to the disk and renames it over the old one, so a kill leaves the old or the new buffer, never
// a torn one. Reading a missing file gives an empty buffer; a file that cannot be read (not an
// array of such objects, a revenue not finite or negative) is logged as an error, kept aside as
// "<name>.corrupt", and gives an empty buffer. Main thread only.
class SocialPurchaseEventsFile {
public:
    // "<persistent data>/social.data".
    static std::filesystem::path DefaultPath();

    static std::vector<SocialPurchaseEvent> Load(const std::filesystem::path& path);
    // Answers whether the file was replaced; a failure is logged and leaves the old file.
    static bool Save(const std::filesystem::path& path, const std::vector<SocialPurchaseEvent>& events);
    // The line written for `events`, without its line break.
    static std::string Text(const std::vector<SocialPurchaseEvent>& events);
};

}  // namespace Modules::Analytics
