#pragma once

namespace Modules::Analytics {

// One paid impression buffered for the social-network kit: its revenue in US dollars.
struct SocialPurchaseEvent {
    double revenue = 0.0;

    bool operator==(const SocialPurchaseEvent&) const = default;
};

}  // namespace Modules::Analytics
