#pragma once

#include <string>

namespace Tarv {

// The contract of the development-information static (number 41). Nothing in this game serves
// it, so ComponentBase::DevelopmentInfo() answers none.
class IDevelopmentInfo {
public:
    virtual ~IDevelopmentInfo() = default;

    virtual float AvgFPS() const = 0;
    virtual std::string NetVersion() const = 0;
    virtual std::string Version() const = 0;
    virtual std::string Platform() const = 0;
    virtual bool IsHighTier() const = 0;
    virtual void StartAVG() = 0;
    virtual void EndAVG() = 0;
    virtual void ChangeTimeScale(float target, bool force) = 0;
    virtual int ControlInternetConnect() = 0;
};

}  // namespace Tarv
