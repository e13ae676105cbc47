#pragma once

#include <iosfwd>

namespace App {

// The host's line on the in-scene billboards: how many placements appeared, loaded an ad, showed
// it and were clicked, as the billboard kit counted them. Main thread.
class BillboardReport {
public:
    static void Print(std::ostream& out);
};

}  // namespace App
