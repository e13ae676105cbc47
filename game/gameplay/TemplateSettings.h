#pragma once

#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/resources/Resources.h"

namespace Code {

// The settings record a template is built from; when it is missing, an error naming `owner` and
// the path, and a record of defaults. Main thread only.
template <typename T>
std::shared_ptr<const T> TemplateSettings(const std::string& path, const char* owner) {
    std::shared_ptr<const T> data = Engine::Resources::Load<T>(path);
    if (!data) {
        Engine::Debug::LogError(std::string(owner) + ": the settings asset '" + path + "' is missing; defaults are used");
        data = std::make_shared<T>();
    }
    return data;
}

}  // namespace Code
