/*
 * Records mesh draws in one shared list, which drawCalls copies out for the reader. Both draw
 * methods go through Record, and a mutex guards adding, copying and clearing.
 */
#include "engine/render/Graphics.h"

#include <mutex>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

namespace {

struct Recorder {
    std::mutex mutex;
    std::vector<Graphics::DrawCall> calls;
};

Recorder& Calls() {
    // The initializer runs once, on first use, so the clearing callbacks are registered a single
    // time. They hold the raw pointer, which stays valid because the recorder is not freed.
    static Recorder* recorder = [] {
        auto* made = new Recorder();
        auto clear = [made] {
            std::lock_guard lock(made->mutex);
            made->calls.clear();
        };
        Player::AddPhaseCallback(FramePhase::Input, clear);
        Player::AddResetCallback(clear);
        return made;
    }();
    return *recorder;
}

void Record(Graphics::DrawCall call) {
    // A shared pointer can still hold a mesh that was destroyed, so both cases are tested.
    if (!call.mesh || !call.mesh->IsAlive()) {
        Debug::LogError("Graphics.DrawMesh: the mesh is none");
        return;
    }
    Recorder& r = Calls();
    std::lock_guard lock(r.mutex);
    r.calls.push_back(std::move(call));
}

}  // namespace

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                        int layer, int submesh) {
    Record({std::move(mesh), matrix, std::move(material), layer, submesh});
}

void Graphics::DrawMeshNow(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, int submesh) {
    Record({std::move(mesh), matrix, nullptr, 0, submesh});
}

std::vector<Graphics::DrawCall> Graphics::drawCalls() {
    Recorder& r = Calls();
    std::lock_guard lock(r.mutex);
    // The copy is made before the lock is released, so callers can walk it while others record.
    return r.calls;
}

}  // namespace Engine
