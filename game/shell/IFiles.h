#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/json/JsonValue.h"
#include "game/shell/FileType.h"

namespace Tarv {

// The file store's contract: named JSON files by type. Main thread only.
class IFiles {
public:
    virtual ~IFiles() = default;

    virtual void PutIntoFile(FileType file, Jotter::JsonObject data) = 0;
    virtual bool Exists(FileType file) = 0;
    virtual std::optional<Jotter::JsonObject> GetFromFile(FileType file) = 0;
    virtual std::optional<Jotter::JsonObject> FromJSON(std::string_view json) = 0;
    virtual std::string ToJSON(const std::optional<Jotter::JsonObject>& map) = 0;
};

}  // namespace Tarv
