#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/core/contracts/IAbTestData.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// Event sampling settings of one analytics back end: the share of events dropped and the names of
// the events that sampling may drop.
class SamplingAbTestData : public virtual IAbTestData {
public:
    SamplingAbTestData();

    virtual int SamplingDropPercent() const { return samplingDropPercent_; }
    virtual void SamplingDropPercent(int value) { samplingDropPercent_ = value; }
    virtual const std::vector<std::string>& SamplingDropEvents() const { return samplingDropEvents_; }
    virtual void SamplingDropEvents(std::vector<std::string> value) { samplingDropEvents_ = std::move(value); }

    // The names of the default list: the game-progress events, then the ad events of the three ad
    // networks (prefixes AdNetworkPrefixes(), in that order).
    static std::vector<std::string> DefaultDropEvents();
    static const std::vector<std::string>& AdNetworkPrefixes();

private:
    int samplingDropPercent_ = 95;
    std::vector<std::string> samplingDropEvents_;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::SamplingAbTestData);
