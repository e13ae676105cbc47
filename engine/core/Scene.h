#pragma once

#include <string>
#include <vector>

namespace Engine {

class GameObject;

namespace Detail {
// What the scene manager keeps for each scene of the session.
struct SceneData {
    std::string name;
    int handle = 0;
    int buildIndex = -1;
    bool loaded = false;
    bool building = false;    // its builder runs; its objects wait to become active
    bool persistent = false;  // the scene of objects kept across loads
    std::vector<GameObject*> roots;
};
}  // namespace Detail

// A value naming a loaded (or once loaded) scene.
class Scene {
public:
    Scene() noexcept = default;
    explicit Scene(int handle) noexcept : handle_(handle) {}

    bool IsValid() const noexcept;
    const std::string& name() const;
    bool isLoaded() const noexcept;
    int handle() const noexcept { return handle_; }
    int buildIndex() const noexcept;
    int rootCount() const noexcept;
    // Root objects in order, inactive ones included.
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(Scene a, Scene b) noexcept { return a.handle_ == b.handle_; }

private:
    friend class SceneManager;
    friend class GameObject;
    Detail::SceneData* Data() const noexcept;

    int handle_ = 0;
};

}  // namespace Engine
