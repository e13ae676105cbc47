/*
 * Checks that contract types can be found and used through the runtime type registry alone. A name
 * or a TypeOf call yields a type object, which is asked for its bases, or told to build an
 * instance and cast it to an interface.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/contracts/AdvertisingManagerSettings.h"
#include "framework/core/contracts/AnalyticsManagerSettings.h"
#include "framework/core/contracts/IAnalyticsManager.h"
#include "framework/core/contracts/IAnalyticsService.h"
#include "runtime/Type.h"

using namespace Modules::General::Abstraction;

TEST(ContractTypesTest, ContractsAreKnownByNameWithTheirBases) {
    const System::Type* manager = System::Type::Find("Modules.General.Abstraction.IAnalyticsManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsInterface());
    EXPECT_TRUE(System::TypeOf<IEventLogger>().IsAssignableFrom(*manager));
    EXPECT_TRUE(System::TypeOf<IMultipleTypedUserPropertySetter>().IsAssignableFrom(*manager));
    // The base is the receiver and the derived type is the argument; swapped, the check would ask
    // the opposite question.
    EXPECT_TRUE(System::TypeOf<Modules::General::ServicesInitialization::IInitializable>().IsAssignableFrom(
        System::TypeOf<IAnalyticsService>()));
}

TEST(ContractTypesTest, SettingsRecordsAreBuiltAndCastThroughTheRegistry) {
    const System::Type& type = System::TypeOf<Modules::Advertising::AdvertisingManagerSettings>();
    EXPECT_EQ(type.FullName(), "Modules.Advertising.AdvertisingManagerSettings");
    System::Type::Erased made = type.CreateInstance();
    ASSERT_NE(made, nullptr);
    auto asInterface = type.Cast(made, System::TypeOf<IAdvertisingManagerSettings>());
    ASSERT_NE(asInterface, nullptr);
    // Cast has already moved the erased pointer to this interface, so the static cast must name
    // the same one. Casting made directly would skip that adjustment.
    auto settings = std::static_pointer_cast<IAdvertisingManagerSettings>(asInterface);
    EXPECT_TRUE(settings->AdServices().empty());
    EXPECT_EQ(settings->AdvertisingInfo(), nullptr);

    const System::Type& analytics = System::TypeOf<Modules::Analytics::AnalyticsManagerSettings>();
    EXPECT_TRUE(System::TypeOf<IAnalyticsManagerSettings>().IsAssignableFrom(analytics));
}
