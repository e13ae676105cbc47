/*
 * Registers the analytics settings record with its interface and default constructor.
 */
#include "framework/core/contracts/AnalyticsManagerSettings.h"

CREAMLINE_TYPE(Modules::Analytics::AnalyticsManagerSettings, "Modules.Analytics.AnalyticsManagerSettings") {
    b.Implements<Modules::General::Abstraction::IAnalyticsManagerSettings>().Constructor<>();
}
