#pragma once

namespace Code {

// Registers the shell's own templates: the overlay mask, the two-button and info boxes, the
// metagame's result boxes, the localization static under "SystemInstantiator" and the screens'
// widgets (WidgetTemplates). The host calls it once, with its other template registrations,
// before the main scene loads. Main thread only.
class ShellTemplates {
public:
    static void Register();
};

}  // namespace Code
