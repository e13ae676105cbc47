/*
 * Names single flags with literals and builds text for other values in a per-thread buffer, which
 * the next such call overwrites.
 */
#include "framework/core/contracts/AdModule.h"

#include <string>

namespace Modules::General::Abstraction {

const char* ToString(AdModule module) {
    switch (module) {
        case AdModule::None: return "None";
        case AdModule::RewardedVideo: return "RewardedVideo";
        case AdModule::Interstitial: return "Interstitial";
        case AdModule::Banner: return "Banner";
        default: break;
    }
    thread_local std::string text;
    text.clear();
    const auto raw = static_cast<std::int32_t>(module);
    // One bit outside 1, 2 and 4 turns the whole value into a number: 9 gives "9", while 3 gives
    // "RewardedVideo, Interstitial".
    if ((raw & ~7) != 0) {
        text = std::to_string(raw);
        return text.c_str();
    }
    for (AdModule flag : {AdModule::RewardedVideo, AdModule::Interstitial, AdModule::Banner}) {
        if (!HasFlag(module, flag)) continue;
        if (!text.empty()) text += ", ";
        // A single flag returns a literal, so this nested call leaves text alone.
        text += ToString(flag);
    }
    return text.c_str();
}

}  // namespace Modules::General::Abstraction
