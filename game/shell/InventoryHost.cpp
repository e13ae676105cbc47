/*
 * Keeps the one installed host in a function-local static that starts empty, so Current answers
 * null until Install has run.
 */
#include "game/shell/InventoryHost.h"

namespace Code {

namespace {

std::shared_ptr<IInventoryHost>& Installed() {
    static std::shared_ptr<IInventoryHost> host;
    return host;
}

}  // namespace

void InventoryHost::Install(std::shared_ptr<IInventoryHost> host) {
    Installed() = std::move(host);
}

IInventoryHost* InventoryHost::Current() {
    return Installed().get();
}

}  // namespace Code
