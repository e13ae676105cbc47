#pragma once

namespace Modules::Advertising {

// The consent window template "UI/GDPRWindow": a GDPRWindowController over its texts, buttons,
// logos and Hindi block. The host registers it at start. Main thread only.
class ConsentWindowTemplate {
public:
    static constexpr const char* kPath = "UI/GDPRWindow";

    static void Register();
};

}  // namespace Modules::Advertising
