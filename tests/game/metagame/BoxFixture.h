#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "game/metagame/MetagameBoxTemplates.h"
#include "game/metagame/OptionsPanel.h"
#include "game/shell/Env.h"
#include "game/shell/InfoBox.h"
#include "game/shell/Inventory.h"
#include "game/shell/MessageBoxTemplates.h"
#include "game/shell/UIConfig.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "services/ads_analytics/Analytics.h"
#include "tests/game/shell/StarterFixture.h"
#include "tests/support/FakeAdvertisingManager.h"
#include "tests/support/RecordingSoundHelper.h"

namespace Testing {

// The surroundings of a reward box: an environment with its inventory and UI, message boxes built
// from the given templates (the shell's info box among them), a fake advertising manager, a
// recording sound helper and a record of the analytics events the boxes and the inventory send
// ("result_window win/close 20", "soft_currency reward/level_complete 20", "open_lootbox keys/1
// soft_25", "piggy_bank get", "open_window piggy_bank", other names alone).
class BoxFixture : public StarterFixture {
protected:
    void SetUp() override {
        StarterFixture::SetUp();
        Tarv::Analytics* facade = MakeFacade();
        facade->OnEventSent().Add(System::Action<const std::string&, const Modules::General::Abstraction::ObjectMap&>(
            [this](const std::string& name, const Modules::General::Abstraction::ObjectMap& data) { events.push_back(Describe(name, data)); }));
        BeforeEnvironment();
        Code::Env::Create(config);
        env = Code::Env::Instance();
        inventory = env->Inventory.get();
        sound = std::make_shared<RecordingSoundHelper>();
        env->Sound = sound;
        ads = std::make_shared<FakeAdvertisingManager>();
        Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManager,
                                                           FakeAdvertisingManager>(ads);
        Code::MessageBoxTemplates::RegisterShellBoxes();
        Code::MetagameBoxTemplates::Register();
        Code::Env::continues = 0;
    }
    void TearDown() override {
        Modules::General::Services::Reset();
        Code::OptionsPanel::ResetVibroCache();
        StarterFixture::TearDown();
    }

    // Runs before the environment is made (a catalogue for it, for instance).
    virtual void BeforeEnvironment() {}
    // Message boxes from these template paths (the shell's info box added).
    void UseBoxes(std::vector<std::string> paths) {
        auto ui = std::make_shared<Code::UIConfig>();
        paths.push_back("UI/Boxes/InfoBox");
        for (const auto& path : paths) ui->messageBoxes.emplace_back(path);
        env->UI->Messages = std::make_shared<Code::UIMessages>(ui);
    }
    static std::string Describe(const std::string& name, const Modules::General::Abstraction::ObjectMap& data) {
        if (name == "result_window")
            return name + " " + data.value("level_result", std::string()) + "/" + data.value("result", std::string()) +
                   " " + std::to_string(data.value("soft_reward", 0));
        if (name == "soft_currency")
            return name + " " + data.value("category", std::string()) + "/" + data.value("item_id", std::string()) + " " +
                   std::to_string(data.value("value", 0));
        if (name == "open_lootbox")
            return name + " " + data.value("lootbox_id", std::string()) + "/" + std::to_string(data.value("lootbox_count", 0)) +
                   " " + data.value("reward", std::string());
        if (name == "piggy_bank") return name + " " + data.value("action", std::string());
        if (name == "open_window") return name + " " + data.value("window_id", std::string());
        return name;
    }
    // The events named `name`, in order.
    std::vector<std::string> Events(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& event : events)
            if (event.rfind(prefix, 0) == 0) found.push_back(event);
        return found;
    }
    std::vector<std::string> Shows() const {
        std::vector<std::string> shows;
        for (const auto& [module, placement] : ads->ShowRequests()) shows.push_back(placement);
        return shows;
    }
    int InfoBoxes() const {
        int count = 0;
        for (auto* box : env->UI->Messages->Stack())
            if (dynamic_cast<Code::InfoBox*>(box) != nullptr) ++count;
        return count;
    }
    static void Tap(const Engine::Ref<Engine::Button>& button) {
        if (button && button->interactable()) button->onClick.Invoke();
    }
    void Run(float seconds, float dt = 0.05f) { StepFrames(static_cast<int>(seconds / dt + 0.5f), dt); }

    Code::Env* env = nullptr;
    Code::Inventory* inventory = nullptr;
    std::shared_ptr<RecordingSoundHelper> sound;
    std::shared_ptr<FakeAdvertisingManager> ads;
    std::vector<std::string> events;
};

}  // namespace Testing
