// Ten rounds played headless in process by the host and its stand-in player (seed 7, a fresh
// data folder each iteration, the output to a null stream): level, result boxes, metagame room,
// start. In the same run, each iteration also plays the headless level of level_headless and
// launches the start-up of startup as baselines (not timed). Counters:
// - sim_s_per_wall_s: the rounds' simulated seconds per wall second of their frames, against the
//   headless level's; goal ratio_vs_level_headless >= 0.8.
// - metagame_cpu_ms_per_visit: main-thread CPU while the metagame room is current, per visit
//   that ended (a host frame, from one frame's input phase to the next, counts for the room
//   current at its end); against the median main-thread CPU of a start-up launch to its
//   hand-over; goal ratio_visit_vs_startup <= 1.0.
// - peak_rss_mb: the resident high-water mark of the whole process (getrusage), so the baselines
//   and the benchmark library count too; goal < 64.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/Options.h"
#include "bench/support/HeadlessLevel.h"
#include "bench/support/StartupLaunch.h"
#include "bench/support/TempFolder.h"
#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "game/shell/Env.h"
#include "game/shell/RoomManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 7;
constexpr int kRounds = 10;
constexpr int kLaunchesPerIteration = 5;
constexpr double kGoalVsLevel = 0.8;
constexpr double kGoalVisitVsStartup = 1.0;
constexpr double kGoalPeakMb = 64.0;

double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double PeakRssMb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

bool MetagameCurrent() {
    const Code::Env* env = Code::Env::Instance();
    return env != nullptr && env->Rooms && env->Rooms->MetagameRoom() != nullptr;
}

// Main-thread CPU of the visits to the metagame room, sampled at each frame's input phase.
class MetagameMeter {
public:
    MetagameMeter()
        : id_(Engine::Player::AddPhaseCallback(Engine::FramePhase::Input, [this] { Sample(); })) {}
    ~MetagameMeter() { Engine::Player::RemovePhaseCallback(id_); }
    MetagameMeter(const MetagameMeter&) = delete;
    MetagameMeter& operator=(const MetagameMeter&) = delete;

    // Ends the interval since the last sample, counted for the room current now; called once more
    // after the host's last frame.
    void Sample() {
        const double now = ThreadCpuSeconds();
        const bool inMetagame = MetagameCurrent();
        if (inMetagame && !inVisit_) {
            ++entered;
            visitCpu_ = 0.0;
            visitFrames_ = 0;
        } else if (!inMetagame && inVisit_) {
            ++ended;
            endedCpu += visitCpu_;
            endedFrames += visitFrames_;
        }
        if (inMetagame && sampled_) {
            visitCpu_ += now - last_;
            ++visitFrames_;
        }
        inVisit_ = inMetagame;
        sampled_ = true;
        last_ = now;
    }

    int entered = 0;
    int ended = 0;
    double endedCpu = 0.0;
    int endedFrames = 0;

private:
    int id_;
    bool sampled_ = false;
    bool inVisit_ = false;
    double last_ = 0.0;
    double visitCpu_ = 0.0;
    int visitFrames_ = 0;
};

struct Rounds {
    bool booted = false;
    int frames = 0;
    double wall = 0.0;
    int visitsEntered = 0;
    int visitsEnded = 0;
    double visitsCpu = 0.0;
    int visitsFrames = 0;
};

Rounds PlayRounds(const std::filesystem::path& data) {
    Rounds rounds;
    NullBuffer buffer;
    std::ostream null(&buffer);
    App::Options options;
    options.dataDir = data.string();
    options.seed = kSeed;
    options.levels = kRounds;
    options.levelsGiven = true;
    options.frames = kRounds * App::Options::kFramesPerLevel;
    App::Host host(options, null, null);
    if (!host.Boot()) return rounds;
    rounds.booted = true;
    MetagameMeter meter;
    const auto start = Clock::now();
    host.RunFrames();
    meter.Sample();
    rounds.wall = std::chrono::duration<double>(Clock::now() - start).count();
    rounds.frames = host.framesRun();
    rounds.visitsEntered = meter.entered;
    rounds.visitsEnded = meter.ended;
    rounds.visitsCpu = meter.endedCpu;
    rounds.visitsFrames = meter.endedFrames;
    host.Shutdown();
    return rounds;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

void BM_PlayRounds(benchmark::State& state) {
    Engine::Debug::SetEchoToStderr(false);
    Bench::TempFolder root;
    if (root.path.empty() || !Bench::PrepareLevel() || !Bench::FirstLaunch(root.path / "launch")) {
        state.SkipWithError("no temporary folder, authored level or start-up hand-over for the baselines");
        return;
    }
    double levelSimulated = 0.0, levelWall = 0.0;
    std::vector<double> launchCpu;
    double simulated = 0.0, wall = 0.0, visitsCpu = 0.0;
    int visits = 0, visitsFrames = 0, frames = 0, iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Bench::PlayedLevel level = Bench::PlayLevel(true);
        levelSimulated += level.simulated;
        levelWall += level.wall;
        for (int i = 0; i < kLaunchesPerIteration; ++i) {
            const double before = ThreadCpuSeconds();
            const Bench::Launch launch = Bench::RunStartup(root.path / "launch");
            launchCpu.push_back(ThreadCpuSeconds() - before);
            if (!launch.handedOver) {
                state.SkipWithError("a start-up launch did not hand over");
                return;
            }
        }
        // The host starts over a process with nothing read, as a launch does.
        Bench::ResetProcess();
        state.ResumeTiming();

        const Rounds rounds = PlayRounds(root.path / ("rounds-" + std::to_string(++iteration)));
        if (!rounds.booted || rounds.visitsEntered < kRounds) {
            state.SkipWithError("the host did not play ten rounds through to the metagame room");
            return;
        }
        simulated += rounds.frames * static_cast<double>(App::Host::kFrameStep);
        wall += rounds.wall;
        visits += rounds.visitsEnded;
        visitsCpu += rounds.visitsCpu;
        visitsFrames += rounds.visitsFrames;
        frames = rounds.frames;
    }
    const double ours = wall > 0 ? simulated / wall : 0.0;
    const double level = levelWall > 0 ? levelSimulated / levelWall : 0.0;
    const double visitMs = visits > 0 ? visitsCpu * 1e3 / visits : 0.0;
    const double startupMs = Median(launchCpu) * 1e3;
    state.counters["sim_s_per_wall_s"] = ours;
    state.counters["level_headless_sim_s_per_wall_s"] = level;
    state.counters["ratio_vs_level_headless"] = level > 0 ? ours / level : 0.0;
    state.counters["goal_ratio_vs_level_headless"] = kGoalVsLevel;
    state.counters["metagame_cpu_ms_per_visit"] = visitMs;
    state.counters["startup_median_cpu_ms"] = startupMs;
    state.counters["ratio_visit_vs_startup"] = startupMs > 0 ? visitMs / startupMs : 0.0;
    state.counters["goal_ratio_visit_vs_startup"] = kGoalVisitVsStartup;
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.counters["goal_peak_rss_mb"] = kGoalPeakMb;
    state.counters["frames"] = frames;
    state.counters["metagame_frames_per_visit"] = visits > 0 ? static_cast<double>(visitsFrames) / visits : 0.0;
    state.counters["metagame_visits_ended"] = static_cast<double>(visits) / static_cast<double>(iteration);
    Code::Env::Clear();
    Engine::Player::Reset();
}
BENCHMARK(BM_PlayRounds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
