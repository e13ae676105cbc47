/*
 * Gives derived assets their defaults: disposal goes through their Unload, copying yields
 * themselves.
 */
#include "framework/core/assetlinks/Asset.h"

namespace Modules::General {

void Asset::Dispose() {
    Unload();
}

Asset& Asset::Copy() {
    return *this;
}

}  // namespace Modules::General
