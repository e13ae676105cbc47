#pragma once

#include <iosfwd>

namespace App {

// The host's closing lines about what the kits were sent: one "creamline: outbox: <file>: <n>
// lines" per file of the data folder's outbox, in name order, and whether the ad-revenue buffer
// "social.data" is there (with its text). The analytics kits' files are made (empty) first, so
// each is named even when the run did not use it. Main thread, after the shutdown.
void PrintOutboxSummary(std::ostream& out);

}  // namespace App
