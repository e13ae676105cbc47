/*
 * Registers the statistics contract with the runtime's type data as an interface.
 */
#include "framework/core/contracts/IStatisticsManager.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IStatisticsManager, "Modules.General.Abstraction.IStatisticsManager") {
    b.Interface();
}
