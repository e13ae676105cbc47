/*
 * Copies the billboard simulator's totals once and prints all four counters from that copy in one
 * line, keeping no state of its own.
 */
#include "app/BillboardReport.h"

#include <ostream>

#include <fmt/format.h>

#include "kits/billboard/Simulator.h"

namespace App {

void BillboardReport::Print(std::ostream& out) {
    const Kits::Billboard::Simulator::Counts counts = Kits::Billboard::Simulator::Totals();
    out << fmt::format("creamline: billboards: {} shown, {} loaded, {} visible, {} clicked\n", counts.shown,
                       counts.loaded, counts.visible, counts.clicked);
}

}  // namespace App
