#pragma once

// A fixed cream scene for the golden test and the rope benchmark: a tape of 13 box segments
// (x -8 to 5, top at y 0) and a row of box and sphere shapes riding it, a nozzle at (0, 1.2, 0),
// fixed authored values and a press pattern. Needs an engine world (the fixture, or
// Engine::Player::Reset). Checksum folds the bits of every live ring's position and radius and
// of the built mesh's vertices.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/CollisionDetectorTable.h"
#include "game/gameplay/CreamMeshBuilder.h"
#include "game/gameplay/CreamRope.h"

namespace Testing {

class CreamRopeScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kTapeSpeed = 1.0f;

    explicit CreamRopeScene(float newLayerPeriod = 0.025f, float tapeSpeed = kTapeSpeed) : tapeSpeed_(tapeSpeed) {
        Code::CreamRope::Settings s;
        s.newLayerPeriod = newLayerPeriod;
        s.gravity = 0.01f;
        s.speed = 0.5f;
        rope = std::make_unique<Code::CreamRope>(s);
        auto skin = std::make_shared<Code::CreamSkinProfile>();
        skin->MeshTwistingAngle = 0.05f;
        skin->TextureTwistingAngle = 0.01f;
        skin->TextureLengthScale = 0.1f;
        skin->TextureWidthScale = 2.0f;
        for (int i = 0; i < Code::CreamSkinProfile::kSegs; ++i) skin->amps[i] = (i % 2 == 0) ? 1.0f : 0.8f;
        rope->SetSkin(skin);
        rope->SetEmitterPosition({0.0f, 1.2f, 0.0f});
        for (int i = 0; i < 13; ++i) AddBox(-7.5f + static_cast<float>(i), -0.5f, 1.0f, 1.0f, false);
        for (int i = 0; i < 12; ++i) {
            const float x = 1.0f + 1.5f * static_cast<float>(i);
            if (i % 3 == 2) AddSphere(x, 0.3f, 0.3f);
            else AddBox(x, 0.2f, 0.8f, 0.4f, true);
        }
    }

    // One frame: move the tape, then step the rope (see the two halves below).
    void Frame(int frame, int on = 40, int off = 20, bool buildMesh = true) {
        MoveTape();
        StepRope(frame, on, off, buildMesh);
    }

    // The conveyor's part: move the shapes with the tape and refresh the detectors.
    void MoveTape() {
        for (const auto& t : moving_) {
            if (!t) continue;
            Engine::Vector3 p = t->position();
            t->SetPosition({p.x - TapeStep(), p.y, p.z});
        }
        table.UpdateAll();
    }

    // Steps the rope, rebuilds the mesh when due (and asked); the press is on for `on` frames
    // and off for `off` frames.
    void StepRope(int frame, int on = 40, int off = 20, bool buildMesh = true) {
        Code::CreamRope::StepInput in;
        in.frameTime = kFrame;
        in.tapeDelta = {TapeStep(), 0.0f, 0.0f};
        in.speedScale = 1.5f;
        in.realTime = static_cast<float>(frame) * kFrame;
        in.colliders = &table;
        if (rope->UpdateSelf(in) && buildMesh) builder.CreateCreamMesh(*rope, mesh);
        const bool press = frame % (on + off) < on;
        if (press != rope->turnedOn()) rope->Turn(press, true, in);
    }

    std::uint64_t Checksum() const {
        std::uint64_t h = 1469598103934665603ull;
        auto fold = [&h](float f) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        };
        for (int idx : rope->AllParts()) {
            const Code::CreamParticle& r = rope->Ring(idx);
            fold(r._position.x), fold(r._position.y), fold(r._position.z), fold(r.commonPerimeter);
        }
        for (const Engine::Vector3& v : mesh.vertices) fold(v.x), fold(v.y), fold(v.z);
        return h;
    }

    std::unique_ptr<Code::CreamRope> rope;
    Code::CollisionDetectorTable table;
    Code::CreamStarsMeshBuilder builder;
    Code::CreamMeshData mesh;

private:
    void AddBox(float x, float y, float w, float h, bool moving) {
        auto* go = Engine::GameObject::Create(moving ? "Shape" : "Segment");
        go->transform()->SetPosition({x, y, 0.0f});
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize({w, h, 1.0f});
        table.Add(Code::CollisionDetector::GetAuto(box));
        if (moving) moving_.emplace_back(go->transform());
    }
    void AddSphere(float x, float y, float radius) {
        auto* go = Engine::GameObject::Create("Shape");
        go->transform()->SetPosition({x, y, 0.0f});
        auto* sphere = go->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(radius);
        table.Add(Code::CollisionDetector::GetAuto(sphere));
        moving_.emplace_back(go->transform());
    }

    float TapeStep() const { return tapeSpeed_ * 1.5f * kFrame; }

    float tapeSpeed_;
    std::vector<Engine::Ref<Engine::Transform>> moving_;
};

}  // namespace Testing
