/*
 * Checks how the hub sorts plug-ins into one chunk per layer and finds them again by concrete type
 * or by object. Adding a plug-in creates the chunk of its layer when there is none, and removing
 * the last one drops that chunk, so iteration meets only layers in use, highest first. A concrete
 * type may be registered once in the whole hub, whatever the layer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/periphery/hosting/AppHostPluginsHub.h"
#include "runtime/Exceptions.h"
#include "tests/framework/periphery/hosting/SpyPlugin.h"

namespace {

using namespace Modules::Atrium::Hosting;
using namespace HostingTests;

// Collects the layers in the hub's own iteration order, so a comparison checks both the order and
// which chunks exist.
std::vector<AppHostLayer> LayersOf(AppHostPluginsHub& hub) {
    std::vector<AppHostLayer> layers;
    for (const auto& chunk : hub) layers.push_back(chunk->Layer());
    return layers;
}

class AppHostPluginsHubTest : public ::testing::Test {
protected:
    template <class T>
    std::shared_ptr<T> Make(const char* name, AppHostLayer layer) {
        return std::make_shared<T>(name, layer, journal);
    }
    Journal journal = std::make_shared<std::vector<std::string>>();
    AppHostPluginsHub hub;
};

TEST_F(AppHostPluginsHubTest, ChunksRunFromTheHighestLayerDownAndKeepTheirPluginsInOrder) {
    auto appFirst = Make<SpyA>("a", AppHostLayer::Application);
    auto appSecond = Make<SpyB>("b", AppHostLayer::Application);
    auto internal = Make<SpyC>("c", AppHostLayer::Internal);
    hub.AddPlugin(appFirst);
    hub.AddPlugin(appSecond);
    hub.AddPlugin(internal);
    // Internal was added last but comes first, and the two Application plug-ins share one entry.
    EXPECT_EQ(LayersOf(hub), (std::vector<AppHostLayer>{AppHostLayer::Internal, AppHostLayer::Application}));
    auto chunk = hub.GetChunk(AppHostLayer::Application);
    ASSERT_TRUE(chunk);
    EXPECT_EQ(chunk->Plugins(), (std::vector<AppHostPluginsHub::PluginPtr>{appFirst, appSecond}));
    EXPECT_EQ(chunk->Get<SpyB>(), appSecond);
    EXPECT_EQ(chunk->Get<SpyC>(), nullptr);
    EXPECT_EQ(chunk->Get(nullptr), nullptr);
    EXPECT_EQ(chunk->Get<SpyPlugin>(), nullptr) << "only the exact concrete type";
    EXPECT_EQ(hub.GetPlugin<SpyC>(), internal);
    EXPECT_TRUE(hub.ContainsPlugin<SpyA>());
    // A null plug-in is ignored without an exception and creates no chunk.
    hub.AddPlugin(nullptr);
    EXPECT_EQ(LayersOf(hub).size(), 2u);
}

TEST_F(AppHostPluginsHubTest, OnePluginPerConcreteType) {
    auto first = Make<SpyA>("first", AppHostLayer::Application);
    hub.AddPlugin(first);
    try {
        // Name and layer both differ from the first plug-in, so only the shared type can cause the
        // refusal. The check must come before the chunk is made, or an empty Internal chunk would
        // remain.
        hub.AddPlugin(Make<SpyA>("second", AppHostLayer::Internal));
        FAIL() << "a second plug-in of one type was added";
    } catch (const System::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Failed to add plugin of type 'HostingTests.SpyA' because it already exists.");
    }
    EXPECT_FALSE(hub.ContainsChunk(AppHostLayer::Internal)) << "a refused plug-in leaves nothing behind";

    auto stranger = Make<SpyA>("stranger", AppHostLayer::Application);
    // The cast to the interface selects the lookup by object. That one compares identity, so a
    // second SpyA is not found although its type is registered.
    EXPECT_FALSE(hub.ContainsPlugin(std::static_pointer_cast<IAppHostPlugin>(stranger)));
    EXPECT_FALSE(hub.RemovePlugin(std::static_pointer_cast<IAppHostPlugin>(stranger)));
    EXPECT_TRUE(hub.ContainsPlugin(std::static_pointer_cast<IAppHostPlugin>(first)))
        << "removing another object of the type keeps the registered one";

    EXPECT_TRUE(hub.RemovePlugin<SpyA>());
    EXPECT_FALSE(hub.RemovePlugin<SpyA>());
    // Removal frees the type, so the object that was unknown before can now take its place.
    hub.AddPlugin(stranger);
    EXPECT_EQ(hub.GetPlugin<SpyA>(), stranger);
}

TEST_F(AppHostPluginsHubTest, RemovingTheLastPluginOfALayerRemovesItsChunk) {
    auto app = Make<SpyA>("a", AppHostLayer::Application);
    auto pre = Make<SpyB>("b", AppHostLayer::PreApplication);
    hub.AddPlugin(app);
    hub.AddPlugin(pre);
    EXPECT_TRUE(hub.RemovePlugin(std::static_pointer_cast<IAppHostPlugin>(pre)));
    EXPECT_EQ(hub.GetChunk(AppHostLayer::PreApplication), nullptr);
    EXPECT_FALSE(hub.ContainsPlugin<SpyB>());
    EXPECT_EQ(LayersOf(hub), (std::vector<AppHostLayer>{AppHostLayer::Application}));
    // A chunk made later is still placed by its layer: PostInternal goes ahead of the Application
    // chunk that was there first.
    hub.AddPlugin(Make<SpyC>("c", AppHostLayer::PostInternal));
    EXPECT_EQ(LayersOf(hub), (std::vector<AppHostLayer>{AppHostLayer::PostInternal, AppHostLayer::Application}));
    hub.Clear();
    EXPECT_TRUE(LayersOf(hub).empty());
    // Clear must empty the lookup by type along with the chunks, otherwise SpyA would still be
    // reported and could not be added again.
    EXPECT_FALSE(hub.ContainsPlugin<SpyA>());
}

}  // namespace
