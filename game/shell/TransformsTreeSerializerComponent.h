#pragma once

#include <string>

#include "game/shell/TransformsTreeSerializer.h"

namespace Tarv {

// The camera-view switcher of the gameplay scene: applies one of its recorded poses and keeps
// the chosen view's name in the gameplay rules' camera-view setting ("CameraView"), which it
// applies when it starts (a stored name that matches no view falls back to the first view). A
// screen control cycles the views with ApplyNextVariant. A recorded object that was destroyed
// since is skipped. Main thread only.
class TransformsTreeSerializerComponent : public TransformsTreeSerializer {
public:
    // The view applied last; empty before the first.
    std::string CurrentVariantName;

    void ApplyVariant(const std::string& variantName);
    // A null variant means the first one; with no variants nothing happens.
    void ApplyVariant(TransformVariant* variant);
    // The view after the current one, back to the first after the last (and for an unknown
    // current name); nothing without views.
    void ApplyNextVariant();

protected:
    void OnStart() override;
};

}  // namespace Tarv
