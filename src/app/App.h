#pragma once

#include <iosfwd>
#include <optional>

#include "app/CommandLine.h"
#include "engine/store/FolderLock.h"

namespace engine {
class World;
}
class InputRecording;

// The program: opens the store, runs the frame loop and the tool commands.
class App {
public:
    explicit App(CommandLine i_Options) : m_Options(std::move(i_Options)) {}
    // Returns the process exit status.
    int Run(std::ostream& o_Out, std::ostream& o_Err);

    // The fixed frame length of headless runs.
    static constexpr float k_HeadlessFrame = 1.0f / 60.0f;

private:
    // Prints every stored key, one per line; status 1 (and what is wrong) when the file is damaged
    // or cannot be read.
    int DumpStore(std::ostream& o_Out, std::ostream& o_Err);
    // Prints the analytics report of --analytics-report's folder; its status otherwise.
    int PrintAnalyticsReport(std::ostream& o_Out, std::ostream& o_Err);
    int RunAutoplay(std::ostream& o_Out, std::ostream& o_Err);
    int RunSimulation(std::ostream& o_Out, std::ostream& o_Err);
    // A window game that writes its recording and transcript (--record, --transcript).
    int RunRecordedWindow(std::ostream& o_Err);
    // Plays a recording back headless (--replay), printing its transcript and checking it
    // against --expect; status 2 for an unusable recording, 1 when the replay differs.
    int RunReplay(std::ostream& o_Out, std::ostream& o_Err);
    // The world a recorded game starts in, the same in the window and in its replay: a fresh
    // store in memory, no analytics files, the recorded seed and a clock that starts at the
    // recorded time and moves with the steps, and the loading scene a window starts with.
    void StartRecordedWorld(engine::World& io_World, const InputRecording& i_Start, bool i_Headless);
    // Once the start scene has taken over, checks its references once (io_Checked); false (naming
    // the gaps) when it is incomplete.
    bool CheckStartedScene(const engine::World& i_World, bool& io_Checked, std::ostream& o_Err);
    // Every screen reference of the start scene is wired; false (naming each gap) otherwise.
    bool CheckScene(std::ostream& o_Err);
    // Fixes the wall clock at --clock-start (or the default start) and lets it follow the frames.
    void StartSimulatedClock(engine::World& io_World) const;
    // Takes the data folder's lock; empty (having said so on o_Err) when another game holds it.
    std::optional<engine::FolderLock> LockDataDir(std::ostream& o_Err);
    // The run's exit status once the world has quit: not 0 (and said on o_Err) when the store still
    // holds changes it could not save.
    static int Finish(engine::World& i_World, int i_Status, std::ostream& o_Err);
    // Reads the settings and the tuning asset; false (with the reason on o_Err) when either is unusable.
    bool LoadAssets(std::ostream& o_Err);

    CommandLine m_Options;
};
