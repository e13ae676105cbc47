/*
 * Supplies default settings and builds one serializer on first use, which the derived classes then
 * share across calls.
 */
#include "framework/periphery/serialization/StandardJsonSerializerBase.h"

#include <utility>

#include "framework/periphery/serialization/ColorConverter.h"

namespace Modules::Atrium::Serialization {

std::shared_ptr<JsonSerializerSettings> StandardJsonSerializerBase::CreateDefaultSettings() {
    auto settings = std::make_shared<JsonSerializerSettings>();
    // Differs from the struct's own default, Auto: lists filled by a constructor are replaced, not
    // appended to.
    settings->objectCreationHandling = ObjectCreationHandling::Replace;
    settings->converters.push_back(std::make_shared<ColorConverter>());
    return settings;
}

StandardJsonSerializerBase::StandardJsonSerializerBase(std::shared_ptr<JsonSerializerSettings> settings)
    : serializerSettings_(settings ? std::move(settings) : CreateDefaultSettings()) {}

std::shared_ptr<JsonSerializer> StandardJsonSerializerBase::CreateDefaultSerializer() {
    // The serializer shares this settings object, so later changes to it affect conversions.
    return JsonSerializer::Create(serializerSettings_);
}

const JsonSerializer& StandardJsonSerializerBase::Serializer() {
    // Creation waits until here because a virtual call from the base constructor would not reach
    // an override.
    if (!serializer_) serializer_ = CreateDefaultSerializer();
    return *serializer_;
}

}  // namespace Modules::Atrium::Serialization
