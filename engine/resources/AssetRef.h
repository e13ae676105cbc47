#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonForms.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsReadContext.h"

namespace Engine {

namespace ResourcesDetail {
// Logs that the reference written at `field` of `file` finds no asset of the type at `path`.
void ReportMissingReference(const std::string& file, const std::string& field, const std::string& path,
                            const std::string& typeName);
// Throws JsonFormError unless the value is a text (or null); answers the path ("" for none).
std::string ReadReferencePath(const nlohmann::json& json);
}  // namespace ResourcesDetail

// A settings asset's reference to another asset of the resource store (a template, sprite, clip,
// material or settings asset), written in JSON as that asset's resource path: "Sprites/Cherry".
// It is resolved through the store (an asset of T or of a class derived from T) the first time
// Get is called, and only then; a missing asset is logged once, naming the file and field that
// held the path, and Get answers none from then on. Copies share the resolution. Any thread.
template <typename T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string path) : AssetRef(std::move(path), {}, {}) {}

    // The resource path; empty for no reference.
    const std::string& Path() const {
        static const std::string none;
        return state_ ? state_->path : none;
    }
    bool IsSet() const { return state_ != nullptr; }

    std::shared_ptr<T> Get() const {
        if (!state_) {
            return nullptr;
        }
        State& state = *state_;
        std::call_once(state.once, [&state] {
            state.asset = Resources::LoadAssignable<T>(state.path);
            if (!state.asset) {
                ResourcesDetail::ReportMissingReference(state.file, state.field, state.path, Resources::ClassNameOf<T>());
            }
        });
        return state.asset;
    }

    // Read from the resource path, remembering the file and field being read for the log.
    friend void from_json(const nlohmann::json& json, AssetRef& ref) {
        std::string path = ResourcesDetail::ReadReferencePath(json);
        ref = path.empty() ? AssetRef() : AssetRef(std::move(path), SettingsReadContext::File(), SettingsReadContext::Field());
    }

    // Written back as the resource path, or null for no reference.
    friend void to_json(nlohmann::json& json, const AssetRef& ref) {
        json = ref.IsSet() ? nlohmann::json(ref.Path()) : nlohmann::json(nullptr);
    }

private:
    struct State {
        std::string path;
        std::string file;
        std::string field;
        std::once_flag once;
        std::shared_ptr<T> asset;
    };

    AssetRef(std::string path, std::string file, std::string field) {
        if (!path.empty()) {
            state_ = std::make_shared<State>();
            state_->path = std::move(path);
            state_->file = std::move(file);
            state_->field = std::move(field);
        }
    }

    std::shared_ptr<State> state_;
};

}  // namespace Engine
