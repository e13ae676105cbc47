#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/MetagameReport.h"
#include "app/ResultBoxPlayer.h"
#include "engine/core/Ref.h"

namespace Code {
class GameplayController;
}

namespace App {

// The host's view of the levels in play, and its stand-in player. Once the start-up has handed
// over, it sends the player to the gameplay room (the level of the stored index), then follows
// the controller: one "creamline: play: ..." line when the level is built, one for each tag that
// moved the level or obstacle hit, the result box's lines, and the level line with its result
// once the level has handed over to the metagame room. There the stand-in plays the boxes the
// metagame screen opens and buys what it can there, then presses its start for the next level,
// `levels` levels in all, the last visit ending the run where it would press start; each
// visit's line comes from the metagame report. Without a script the stand-in player touches the
// press area and holds it while a graded or final shape lies under the nozzle, releasing it over
// gaps, plates and obstacles (looking a little ahead), holds through the finishing time-lapse,
// taps the jar twice once "tap to finalize" shows, and taps through the result boxes; with a
// script the script's touches play (the boxes are still tapped). Made by the host before the
// frames; main thread.
class PlayReport {
public:
    PlayReport(std::ostream& out, bool standInPlayer, int levels = 1);
    ~PlayReport();
    PlayReport(const PlayReport&) = delete;
    PlayReport& operator=(const PlayReport&) = delete;

    // The gameplay room's templates; register after the rooms' stand-ins, after every engine reset.
    static void RegisterTemplates();

    // Checked after each frame, once the start-up has handed over (`handedOver`).
    void AfterFrame(int frame, bool handedOver);
    // The closing lines: the level line, or where the level stood at the last frame.
    void PrintSummary();

    // The stand-in has played every level asked for, each through its metagame visit.
    bool Ended() const { return ended_; }
    // A part of the metagame visit's line (a shop purchase); its own "creamline: play: " line
    // outside a visit.
    void AddToVisit(std::string part);

private:
    void Follow(Code::GameplayController& controller);
    void Unfollow();
    void OnTag(std::string tag);
    void OnChunk(float filling);
    void Play(Code::GameplayController& controller);
    // In the metagame room: the boxes first, then the screen's start once it can start a level.
    void PressStart(int frame);
    void Release();
    void PressJar(Code::GameplayController& controller);
    // The level's room was left for the metagame room: its line, and the next level or the end.
    void FinishLevel(int frame);
    std::string LevelLine() const;

    std::ostream& out_;
    bool standInPlayer_;
    int levels_;
    MetagameReport metagame_;
    ResultBoxPlayer boxes_;
    bool askedForGameplay_ = false;
    bool ended_ = false;
    bool printedEnd_ = false;
    bool touching_ = false;
    // A level is followed and has not handed over yet.
    bool inLevel_ = false;
    bool stoppedNoted_ = false;
    bool jarTapping_ = false;
    int levelsPlayed_ = 0;
    int won_ = 0;
    int lost_ = 0;
    bool summaryPrinted_ = false;
    int frame_ = 0;
    int metagameSince_ = 0;  // the frame the last level handed over
    static constexpr int kLookFrames = 60;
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
