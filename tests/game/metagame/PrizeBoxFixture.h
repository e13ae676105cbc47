/*
 * Sets up what tests of reward boxes need on top of the base box fixture: a small catalogue, a
 * balance record and a room context. The catalogue is registered in the BeforeEnvironment hook,
 * while the balance record and the context are made in SetUp after the base has finished its own.
 * A test edits the balance record, shows a box and then fetches it from the message stack by type
 * with Top. TearDown clears the balance provider before the base teardown.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "game/gameplay/ConfitureAsset.h"
#include "game/gameplay/ValveAsset.h"
#include "game/metagame/ContentReceiveBox.h"
#include "game/shell/BalanceData.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/MetagameRoomContext.h"
#include "tests/game/metagame/BoxFixture.h"
#include "tests/support/ContentLibraryFixture.h"

namespace Testing {

// A reward box's surroundings with prizes: the catalogue holds the valve "pony" and the jam
// "choco"; Prize makes a prize asset (a 64 x 32 icon) of any name, catalogued or not; the balance
// data is a fresh record the test may change before showing a box.
class PrizeBoxFixture : public BoxFixture {
protected:
    void BeforeEnvironment() override {
        const std::vector<LibraryEntry> entries = {
            {"/Valves/pony", "pony", Code::ContentAsset::AssetType::Valve, 0},
            {"/Jams/choco", "choco", Code::ContentAsset::AssetType::Confiture, 0},
        };
        RegisterContentLibrary(config->GetContentLibraryPath(), entries);
    }
    void SetUp() override {
        BoxFixture::SetUp();
        Code::BalanceDataProvider::Clear();
        balance = std::make_shared<Code::BalanceData>();
        Code::BalanceDataProvider::Create(balance);
        context = std::make_shared<Code::MetagameRoomContext>(Code::MetagameRoomContext::GameplaySessionResult::Completed,
                                                              nullptr);
    }
    void TearDown() override {
        Code::BalanceDataProvider::Clear();
        BoxFixture::TearDown();
    }
    std::shared_ptr<Code::ContentAsset> Prize(const std::string& name, bool valve = false) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        Code::ContentAsset* asset = valve ? static_cast<Code::ContentAsset*>(object->AddComponent<Code::ValveAsset>())
                                          : object->AddComponent<Code::ConfitureAsset>();
        asset->Name = name;
        asset->Icon = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(64, 32), Engine::Rect(0, 0, 64, 32));
        // The aliasing constructor with an empty owner yields a shared_ptr that points at the
        // component but counts no references. Dropping the last copy deletes nothing, and the
        // pointer is good only while the game object lives.
        return std::shared_ptr<Code::ContentAsset>(std::shared_ptr<void>(), asset);
    }
    template <class T>
    T* Top() const {
        const auto& stack = env->UI->Messages->Stack();
        // Searches from the back of the stack, so with several boxes of type T open the one
        // nearest the back is returned; null when none matches.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (auto* box = dynamic_cast<T*>(*it)) return box;
        return nullptr;
    }

    std::shared_ptr<Code::BalanceData> balance;
    std::shared_ptr<Code::MetagameRoomContext> context;
};

}  // namespace Testing
