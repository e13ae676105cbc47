#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A shader by name. Find answers one shared object per name (made on first use), so materials
// can compare shaders; property names map to stable ids.
class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}

    const std::string& name() const noexcept { return name_; }
    // The render queue its materials use unless they set their own (2000, "Geometry").
    int renderQueue() const noexcept { return renderQueue_; }
    void SetRenderQueue(int queue) noexcept { renderQueue_ = queue; }

    // None for an empty name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // The same id for the same name, for the life of the process.
    static int PropertyToID(std::string_view name);

private:
    std::string name_;
    int renderQueue_ = 2000;
};

}  // namespace Engine
