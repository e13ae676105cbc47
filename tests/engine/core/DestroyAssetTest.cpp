/*
 * Checks how a component lets go of a mesh, material or clip when that asset is destroyed. A table
 * of cases gives a new holder a new asset, destroys the asset through Destroy or DestroyImmediate,
 * and then runs the same checks for both: the handle tests false and the holder reads back null
 * before a frame is stepped. Two further tests cover a destroy with a delay and a draw call that
 * is given a destroyed mesh. The tests keep their own shared_ptr, so they can still ask the asset
 * whether it is alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class DestroyAssetTest : public Testing::EngineFixture {};

// A new mesh on each call, so destroying it in one case cannot touch another.
std::shared_ptr<Mesh> Triangle() {
    auto mesh = std::make_shared<Mesh>("Triangle");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

TEST_F(DestroyAssetTest, ADestroyedAssetCountsAsNoneAndItsHoldersLetGo) {
    struct Case {
        const char* name;
        // Gives `go` a holder of a new asset and answers the asset.
        std::function<std::shared_ptr<Object>(GameObject& go)> hold;
        // What the holder holds now.
        std::function<const Object*(GameObject& go)> held;
        // Picks DestroyImmediate over Destroy. The checks that follow are the same for both, as
        // letting go must not wait for the end of the frame.
        bool immediate;
        // Whether the holder still works with an asset (draws, plays), when it can tell.
        std::function<bool(GameObject& go)> busy = nullptr;
    };
    const Case cases[] = {
        {"renderer's shared material",
         [](GameObject& go) {
             auto m = std::make_shared<Material>("Standard");
             go.AddComponent<MeshRenderer>()->SetSharedMaterial(m);
             return m;
         },
         [](GameObject& go) -> const Object* { return go.GetComponent<Renderer>()->sharedMaterial().get(); }, false},
        {"renderer's second material slot, at once",
         [](GameObject& go) {
             auto m = std::make_shared<Material>("Standard");
             // The asset sits behind another material, so reading index 1 after the destroy needs
             // a list that still has two entries; a list that closed the gap would make at(1)
             // throw.
             go.AddComponent<MeshRenderer>()->SetSharedMaterials({std::make_shared<Material>("Standard"), m});
             return m;
         },
         [](GameObject& go) -> const Object* {
             return go.GetComponent<Renderer>()->sharedMaterials().at(1).get();  // the slot stays, empty
         },
         true},
        {"renderer's own material copy",
         [](GameObject& go) {
             auto* r = go.AddComponent<MeshRenderer>();
             r->SetSharedMaterial(std::make_shared<Material>("Standard"));
             // Relies on material() giving the same object on repeated calls, since the loop
             // compares this result with a second call. After the destroy it must read as null,
             // not as a fresh copy of the shared material.
             return std::static_pointer_cast<Object>(r->material());
         },
         [](GameObject& go) -> const Object* { return go.GetComponent<Renderer>()->material().get(); }, false},
        {"filter's mesh",
         [](GameObject& go) {
             auto mesh = Triangle();
             go.AddComponent<MeshFilter>()->SetSharedMesh(mesh);
             // The filter holds the mesh but visibility is asked of the renderer, so this case
             // also shows that the renderer beside it notices the loss.
             go.AddComponent<MeshRenderer>();
             return mesh;
         },
         [](GameObject& go) -> const Object* { return go.GetComponent<MeshFilter>()->sharedMesh().get(); }, false,
         [](GameObject& go) { return go.GetComponent<MeshRenderer>()->isVisible(); }},
        {"skinned renderer's mesh, at once",
         [](GameObject& go) {
             auto mesh = Triangle();
             go.AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(mesh);
             return mesh;
         },
         [](GameObject& go) -> const Object* { return go.GetComponent<SkinnedMeshRenderer>()->sharedMesh().get(); },
         true},
        {"playing source's clip",
         [](GameObject& go) {
             auto clip = AudioClip::Create("Music", 10.0f);
             auto* source = go.AddComponent<AudioSource>();
             source->SetClip(clip);
             source->Play();
             return clip;
         },
         [](GameObject& go) -> const Object* { return go.GetComponent<AudioSource>()->clip().get(); }, false,
         [](GameObject& go) { return go.GetComponent<AudioSource>()->isPlaying(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = GameObject::Create("Holder");
        // This shared_ptr keeps the memory valid past the destroy, which the IsAlive call below
        // needs. The Ref next to it must turn false even though the object still has an owner.
        std::shared_ptr<Object> asset = c.hold(*go);
        Ref<Object> handle = asset.get();
        ASSERT_TRUE(handle);
        // Without this check a holder that took no asset at all would pass the null checks below.
        ASSERT_EQ(c.held(*go), asset.get());
        if (c.busy) {
            EXPECT_TRUE(c.busy(*go));
        }
        if (c.immediate)
            Object::DestroyImmediate(asset.get());
        else
            Object::Destroy(asset.get());
        EXPECT_FALSE(handle);
        EXPECT_FALSE(asset->IsAlive());
        EXPECT_EQ(c.held(*go), nullptr);
        if (c.busy) {
            EXPECT_FALSE(c.busy(*go));
        }
        // A second look after a full frame, so that work done during the frame cannot bring the
        // asset back into its holder.
        StepFrames(1);
        EXPECT_EQ(c.held(*go), nullptr);
        Object::DestroyImmediate(go);
    }
}

TEST_F(DestroyAssetTest, ADelayedDestroyWaitsForItsTime) {
    auto* filter = GameObject::Create("Holder")->AddComponent<MeshFilter>();
    auto mesh = Triangle();
    filter->SetSharedMesh(mesh);
    Object::Destroy(mesh.get(), 0.5f);
    // Two steps make 0.2 s, short of the 0.5 s delay; the five steps further down bring it to 0.7
    // s. Both stay clear of 0.5 itself, where float rounding could decide the result.
    StepFrames(2, 0.1f);
    EXPECT_TRUE(mesh->IsAlive());
    EXPECT_EQ(filter->sharedMesh(), mesh);
    StepFrames(5, 0.1f);
    EXPECT_FALSE(mesh->IsAlive());
    EXPECT_EQ(filter->sharedMesh(), nullptr);
}

TEST_F(DestroyAssetTest, ADestroyedMeshIsNotDrawn) {
    auto mesh = Triangle();
    Object::Destroy(mesh.get());
    // The pointer passed here is not null, so the logged error shows that drawing asks whether the
    // mesh is alive and not just whether there is a pointer.
    Graphics::DrawMesh(mesh, Matrix4x4::identity, std::make_shared<Material>("Standard"));
    EXPECT_TRUE(Graphics::drawCalls().empty());
    EXPECT_TRUE(log().ContainsError("the mesh is none"));
}

}  // namespace
