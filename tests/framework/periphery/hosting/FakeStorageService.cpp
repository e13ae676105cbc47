/*
 * Registers the fake with the runtime's type system as an IStorageService that is built without
 * arguments.
 */
#include "tests/framework/periphery/hosting/FakeStorageService.h"

CREAMLINE_TYPE(HostingTests::FakeStorageService, "HostingTests.FakeStorageService") {
    b.Implements<Modules::Atrium::Storage::IStorageService>().Constructor<>();
}
