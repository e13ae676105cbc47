#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace Code {
class GameplayController;
}

namespace App {

// The host's view of the level in play, and its stand-in player. Once the start-up has handed
// over, it sends the player to the gameplay room (the level of the stored index), then follows
// the controller: one "creamline: play: ..." line when the level is built, one for each tag that
// moved the level or obstacle hit, and the level line when the "complete" tag or a fatal hit ends
// what the host plays (the finishing comes later). Without a script the stand-in player touches
// the press area and holds it while a graded or final shape lies under the nozzle, releasing it
// over gaps, plates and obstacles (looking a little ahead); with a script the script's touches
// play. Made by the host before the frames; main thread.
class PlayReport {
public:
    PlayReport(std::ostream& out, bool standInPlayer);
    ~PlayReport();
    PlayReport(const PlayReport&) = delete;
    PlayReport& operator=(const PlayReport&) = delete;

    // The gameplay room's templates; register after the rooms' stand-ins, after every engine reset.
    static void RegisterTemplates();

    // Checked after each frame, once the start-up has handed over (`handedOver`).
    void AfterFrame(int frame, bool handedOver);
    // The closing lines: the level line, or where the level stood at the last frame.
    void PrintSummary();

    bool Ended() const { return ended_; }

private:
    void Follow(Code::GameplayController& controller);
    void Unfollow();
    void OnTag(std::string tag);
    void OnChunk(float filling);
    void Play(Code::GameplayController& controller);
    void End(const std::string& how);
    std::string LevelLine() const;

    std::ostream& out_;
    bool standInPlayer_;
    bool askedForGameplay_ = false;
    bool ended_ = false;
    bool printedEnd_ = false;
    bool touching_ = false;
    int frame_ = 0;
    Engine::Ref<Code::GameplayController> controller_;
    int levelNumber_ = 0;
    std::string levelName_;
    int shapesLaid_ = -1;
    int chunksJudged_ = 0;
    float fillingSum_ = 0.0f;
    int obstacleHits_ = 0;
    std::vector<std::string> tags_;
    // The cream's part of the level line, as of the last frame the level was followed.
    std::string cream_;
    std::string grading_;
};

}  // namespace App
