/*
 * Registers the four storage test models with the runtime type system, each on the DataModel base
 * and with its stored fields under explicit names.
 */
#include "tests/framework/periphery/storage/StorageModels.h"

using Modules::Atrium::Storage::DataModel;

CREAMLINE_TYPE(StorageTests::Profile, "StorageTests.Profile") {
    b.Base<DataModel>()
        .Field("name", &StorageTests::Profile::name)
        .Field("coins", &StorageTests::Profile::coins)
        .Field("tint", &StorageTests::Profile::tint);
}

CREAMLINE_TYPE(StorageTests::Wallet, "StorageTests.Wallet") {
    b.Base<DataModel>().Field("gems", &StorageTests::Wallet::gems);
}

CREAMLINE_TYPE(StorageTests::Swatch, "StorageTests.Swatch") {
    b.Base<DataModel>().Field("color", &StorageTests::Swatch::color);
}

CREAMLINE_TYPE(StorageTests::Progress, "StorageTests.Progress") {
    // The registered base is DataModel, although the class itself derives from DataModelSingleton.
    b.Base<DataModel>().Field("level", &StorageTests::Progress::level);
}
