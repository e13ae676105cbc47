#pragma once

#include <memory>

#include "framework/periphery/serialization/JsonSerializer.h"
#include "framework/periphery/serialization/JsonSerializerSettings.h"

namespace Modules::Atrium::Serialization {

// What the JSON and BSON serializers share: one settings object and the platform serializer made
// from it (on first use, through CreateDefaultSerializer).
class StandardJsonSerializerBase {
public:
    virtual ~StandardJsonSerializerBase() = default;

    // A new settings object: object creation Replace and one ColorConverter; compact output and
    // registered member names, as the platform does.
    static std::shared_ptr<JsonSerializerSettings> CreateDefaultSettings();

    const std::shared_ptr<JsonSerializerSettings>& SerializerSettings() const noexcept { return serializerSettings_; }

protected:
    // Null settings: a fresh default settings object; given settings are used as they are.
    explicit StandardJsonSerializerBase(std::shared_ptr<JsonSerializerSettings> settings);

    virtual std::shared_ptr<JsonSerializer> CreateDefaultSerializer();
    const JsonSerializer& Serializer();

private:
    std::shared_ptr<JsonSerializerSettings> serializerSettings_;
    std::shared_ptr<JsonSerializer> serializer_;
};

}  // namespace Modules::Atrium::Serialization
