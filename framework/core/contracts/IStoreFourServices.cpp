/*
 * Registers the contract as an interface and repeats its C++ base, the initializable service, in
 * the type data.
 */
#include "framework/core/contracts/IStoreFourServices.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IStoreFourServices, "Modules.General.Abstraction.IStoreFourServices") {
    b.Interface()
        .Implements<Modules::General::InitializationQueue::IInitializableService>();
}
