#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/shell/Env.h"
#include "game/shell/Room.h"
#include "tests/game/shell/StarterFixture.h"
#include "tests/support/ScriptedLevelsGraph.h"

namespace Testing {

// The mark of an object made from the test template.
class ThingMark : public Engine::Component {};

// A room that notes its entries and leaves ("enter A", "leave A") in a shared journal and may be
// given work to do inside its entry.
class JournalRoom : public Code::Room {
public:
    JournalRoom(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}

    std::string ClassName() const override { return name_; }
    void OnEnter(std::shared_ptr<Code::RoomContext> context) override;
    void OnLeave() override;

    std::function<void()> duringEnter;
    std::function<void()> duringLeave;
    std::shared_ptr<Code::RoomContext> entered;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// An environment made over the start-up's surroundings, with the rooms "RoomA" and "RoomB" in
// the room registry (each configured with the template "Test/Thing"), and the main scene
// registered so a reload builds a starter. Room entries, leaves and the reload's steps go to
// `rooms` ("enter RoomA", "leave RoomA", "step ...").
class RoomFixture : public StarterFixture {
protected:
    static constexpr const char* kThing = "Test/Thing";

    void SetUp() override;
    void TearDown() override;

    // A fresh engine world and environment over the same assets (for a table's next case).
    void Rebuild();
    Code::Env& env();
    std::shared_ptr<JournalRoom> Room(const std::string& name);
    // The live objects made from the test template.
    int Things() const;

    std::vector<std::string> rooms;
    std::shared_ptr<ScriptedLevelsGraph> graph;
};

}  // namespace Testing
