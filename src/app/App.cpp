/*
 * Turns the parsed options in m_Options into one run of the program and its exit status. Run takes
 * the first mode that applies: a store dump, an analytics report, a replay, a simulation, a
 * scripted game, a recorded window, or the plain game. The modes that play build an engine::World,
 * give it a store, a clock and a seed, load a scene, step it, then call Quit and let Finish report
 * what was not saved. Much of the set-up is process-wide (GameSettings, GameConfig, Platform,
 * EventSink, Random), so the order matters: assets first, then the folder lock, the store and the
 * seed, and the scene last. Status 2 mostly means the run could not start properly, and 1 that it
 * went wrong later.
 */
#include "app/App.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iomanip>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>

#include <unistd.h>

#include "app/AnalyticsReport.h"
#include "app/AssetLocator.h"
#include "app/Autoplay.h"
#include "app/InputRecording.h"
#include "app/PlayerInput.h"
#include "app/RunSummary.h"
#include "app/ScreenshotTaker.h"
#include "app/Simulator.h"
#include "app/TranscriptWriter.h"
#include "app/WindowFrontEnd.h"
#include "content/ArenaBuilder.h"
#include "content/LoadingScene.h"
#include "content/ReferenceCheck.h"
#include "content/SceneCatalog.h"
#include "engine/core/Platform.h"
#include "engine/core/Utf8Text.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/ScreenshotRecorder.h"
#include "engine/store/FolderLock.h"
#include "engine/store/KeyValueStore.h"
#include "frame/AssetFolder.h"
#include "frame/DateTimeText.h"
#include "game/ConfigError.h"
#include "game/GameConfig.h"
#include "game/GameSettings.h"
#include "sdk/analyticssink/BatchSender.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/analyticssink/EventSink.h"
#include "ui/UiManager.h"

namespace {
// Joined to the data folder wherever the saved game is opened, and in DumpStore, so the dump reads
// the same file the game writes.
constexpr const char* k_StoreFile = "store.db";
// The analytics services' records, one file per service.
constexpr const char* k_AnalyticsFolder = "analytics";
// Longest a scripted game may take before the run is called stuck (game seconds).
constexpr double k_MaxSecondsPerGame = 3600.0;
// Longest the loading scene may take to hand over (frames).
constexpr int k_MaxLoadingFrames = 60 * 60;

// The queue of records waiting for the collector, in the analytics folder.
constexpr const char* k_CollectorQueue = "collector_queue.txt";
// How long the program waits at its end for the collector to take what is queued (real seconds);
// what is left goes at the next start.
constexpr double k_CollectorGrace = 2.0;

// The collector feed of one run: a sender when the settings name a collector and the run keeps a
// data folder, handed to every sink created while it lives. Declared before the world, so it
// outlives the sinks that feed it.
class CollectorFeed {
public:
    // Reads the GameSettings singleton, so LoadAssets must have succeeded first. An empty folder
    // is how RunAutoplay says that nothing is kept; m_Sender then stays null and no sender is
    // registered.
    explicit CollectorFeed(const std::filesystem::path& i_AnalyticsFolder) {
        const AnalyticsEditor& settings = GameSettings::Instance()->Analytics;
        if (settings.CollectorUrl.empty() || i_AnalyticsFolder.empty()) return;
        sdk::analytics::BatchSenderSettings sender;
        sender.CollectorUrl = settings.CollectorUrl;
        sender.QueueFile = i_AnalyticsFolder / k_CollectorQueue;
        sender.MaxQueueBytes = static_cast<std::size_t>(settings.CollectorQueueBytes);
        m_Sender = std::make_unique<sdk::analytics::BatchSender>(std::move(sender));
        // EventSink gets a plain pointer; ownership stays with this object, which has to take the
        // pointer back before the sender dies.
        sdk::analytics::EventSink::SetBatchSender(m_Sender.get());
    }
    // Takes the sender away from EventSink first, so that nothing can pick up a pointer to an
    // object about to be destroyed, and only then waits. The world is declared after the feed and
    // so is destroyed before it: whatever its sinks queue on the way out is still covered by this
    // wait.
    ~CollectorFeed() {
        if (!m_Sender) return;
        sdk::analytics::EventSink::SetBatchSender(nullptr);
        m_Sender->WaitUntilSent(k_CollectorGrace);
    }
    // Exactly one object may own the registration: the destructor of a second one would clear the
    // sender while the first still counts on it.
    CollectorFeed(const CollectorFeed&) = delete;
    CollectorFeed& operator=(const CollectorFeed&) = delete;

private:
    // Null when the feed is off, which is what the destructor tests.
    std::unique_ptr<sdk::analytics::BatchSender> m_Sender;
};

// The form a path takes in error messages: passed through the store's Printable and put in single
// quotes, which show where a path with spaces begins and ends.
std::string Quoted(const std::filesystem::path& i_File) {
    return "'" + engine::KeyValueStore::Printable(i_File.string()) + "'";
}

// Collects what a transcript writer writes and hands it on a whole line at a time, with the
// number of world steps taken when it was written.
class TranscriptLines {
public:
    // The callback gets each line without its newline, and the step count given to Drain.
    explicit TranscriptLines(std::function<void(const std::string&, long)> i_OnLine) : m_OnLine(std::move(i_OnLine)) {}
    std::ostream& Stream() { return m_Buffer; }
    // Hands on each finished line and keeps an unfinished tail for the next call. With "a\nb\nc"
    // in the buffer the callback gets "a" and "b", start ends at 4 and "c" stays. All lines of one
    // call carry the same i_Frame, so callers must drain after every step for the number to be
    // true.
    void Drain(long i_Frame) {
        const std::string text = m_Buffer.str();
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            m_OnLine(text.substr(start, end - start), i_Frame);
        m_Buffer.str(text.substr(start));
        // Replacing the text puts the write position back at the beginning; without this seek the
        // next write would overwrite the tail that was just kept.
        m_Buffer.seekp(0, std::ios::end);
    }

private:
    std::ostringstream m_Buffer;
    std::function<void(const std::string&, long)> m_OnLine;
};

// A variable that is set but empty counts as no display. This only looks at the environment and
// connects to nothing, so opening the window can still fail later.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
} // namespace

// The order of the tests is the precedence between options. The dump and the report come before
// LoadAssets because they need no assets, and a replay loads them itself, after taking the ad
// settings from the recording.
int App::Run(std::ostream& o_Out, std::ostream& o_Err) {
    // A normal run prints only warnings and errors; the debug lines come with --verbose.
    engine::Log::SetVerbose(m_Options.Verbose);
    // A static flag, so it has to be set before any of the paths below loads the loading scene.
    LoadingScene::ShowSplash = !m_Options.LoadingOnly;
    if (m_Options.DumpStore) return DumpStore(o_Out, o_Err);
    if (!m_Options.AnalyticsReportDir.empty()) return PrintAnalyticsReport(o_Out, o_Err);
    if (!m_Options.Replay.empty()) return RunReplay(o_Out, o_Err);
    if (!LoadAssets(o_Err)) return 2;
    if (!m_Options.ScreenshotDir.empty()) {
        // Done before any game or simulation starts, so an unusable folder ends the run at once
        // rather than at the first picture. An empty string means success.
        const std::string problem = engine::ScreenshotRecorder::PrepareDirectory(m_Options.ScreenshotDir);
        if (!problem.empty()) {
            o_Err << "revolver-duel: --screenshot-dir " << m_Options.ScreenshotDir.string() << ": " << problem << '\n';
            return 2;
        }
    }
    if (m_Options.Simulate) return RunSimulation(o_Out, o_Err);

    // With a display the game opens its window; without one (or --headless) a run with no
    // options plays one scripted game, so it shows the game working anywhere.
    const bool window = !m_Options.Headless && !m_Options.AutoplayMode && HasDisplay();
    // Rewriting the options sends this case through the same autoplay branch as an explicit
    // request.
    if (m_Options.NoOptions && !window) {
        m_Options.Headless = true;
        m_Options.AutoplayMode = "all";
    }
    if (m_Options.AutoplayMode) return RunAutoplay(o_Out, o_Err);
    if (!m_Options.Record.empty() || !m_Options.Transcript.empty()) {
        if (!window) {
            o_Err << "revolver-duel: --record and --transcript need a window, and there is no display\n";
            return 2;
        }
        return RunRecordedWindow(o_Err);
    }

    // Taken before the store is opened. Being declared first it is released last, so the folder
    // stays locked while the world shuts down and the collector feed makes its final wait on the
    // queue file.
    std::optional<engine::FolderLock> lock = LockDataDir(o_Err);
    if (!lock) return 2;
    const CollectorFeed collector(m_Options.DataDir / k_AnalyticsFolder);
    engine::World world;
    world.MakeCurrent();
    engine::Platform::SetPersistentDataPath(m_Options.DataDir);
    engine::Platform::SetHeadless(m_Options.Headless);
    sdk::analytics::EventSink::SetFolder(m_Options.DataDir / k_AnalyticsFolder);
    world.SetStore(engine::KeyValueStore::OpenFile(m_Options.DataDir / k_StoreFile));
    // Comes before the scene is loaded, so that whatever loading draws already follows the seed.
    if (m_Options.Seed) engine::Random::Seed(*m_Options.Seed);
    // Headless, the timers run on a simulated clock that moves with the frames; a window shows local time.
    if (!window) StartSimulatedClock(world);
    SceneCatalog::Register(world);
    // A window starts with the splash and the loading bar, which builds the start scene; its
    // references are checked once it has taken over.
    const bool loading = window || m_Options.Splash;
    bool checked = false;
    bool complete = true;
    // Returns true as long as the start scene is not active, checks it the first time it is, and
    // repeats that result on later calls. It can therefore be called after every step, and a false
    // always means that the run should end with status 2.
    const auto checkOnce = [&] {
        if (checked || world.ActiveSceneName() != SceneCatalog::k_StartScene) return complete;
        checked = true;
        complete = CheckScene(o_Err);
        return complete;
    };
    world.LoadScene(loading ? SceneCatalog::k_LoadingScene : SceneCatalog::k_StartScene);
    // If the start scene was loaded directly it may already be active and is checked here. With
    // the loading scene this passes, and the calls after each step do the work.
    if (!checkOnce()) return 2;

    if (window) {
        // Seeds again after loading, so that numbers drawn while the loading scene was set up do
        // not shift the sequence the window plays with. Without a given seed each window run gets
        // a random one.
        if (m_Options.Seed) engine::Random::Seed(*m_Options.Seed);
        else engine::Random::Seed(std::random_device{}());
        WindowFrontEnd::Hooks hooks;
        hooks.AfterStep = [&checkOnce](long) { return checkOnce(); };
        const bool ran = WindowFrontEnd::Run(world, o_Err, m_Options.Frames.value_or(0), hooks);
        // Quit comes before Finish, so that changes made while shutting down are counted when
        // Finish asks for unsaved ones. An incomplete scene outranks the front end's own result.
        world.Quit();
        if (!complete) return 2;
        return Finish(world, ran ? 0 : 1, o_Err);
    }
    std::unique_ptr<ScreenshotTaker> screenshots;
    if (!m_Options.ScreenshotDir.empty())
        screenshots = std::make_unique<ScreenshotTaker>(m_Options.ScreenshotDir, m_Options.ScreenshotWidth,
                                                        m_Options.ScreenshotHeight);
    // Without a frame count a headless run takes no step at all: it loads the scene and quits.
    const int frames = m_Options.Frames.value_or(0);
    try {
        for (int i = 0; i < frames && !world.QuitRequested(); ++i) {
            // Every step has the same length, so game time depends on the number of steps and not
            // on the speed of the machine. The scene check goes before the screenshot, so an
            // incomplete scene ends the run without being pictured.
            world.Step(k_HeadlessFrame);
            if (!checkOnce()) return 2;
            if (screenshots) screenshots->AfterFrame(world);
        }
    } catch (const ScreenshotTaker::WriteFailed& e) {
        world.Quit();
        o_Err << "revolver-duel: " << e.what() << '\n';
        return 1;
    }
    world.Quit();
    return Finish(world, 0, o_Err);
}

// Returns nothing only when another game holds the folder, and the callers then exit with 2. When
// locking is unavailable the returned object holds no lock, so a filled optional means "go on",
// not "the folder is locked".
std::optional<engine::FolderLock> App::LockDataDir(std::ostream& o_Err) {
    engine::FolderLock lock = engine::FolderLock::Acquire(m_Options.DataDir);
    const std::string folder = "'" + engine::KeyValueStore::Printable(m_Options.DataDir.string()) + "'";
    switch (lock.Result()) {
    case engine::FolderLock::Outcome::Held: break;
    case engine::FolderLock::Outcome::InUse:
        o_Err << "revolver-duel: the data folder " << folder << " is in use by another running game\n";
        return std::nullopt;
    case engine::FolderLock::Outcome::Unavailable:
        // Without a lock the game still runs; the store says for itself whether it can save.
        o_Err << "revolver-duel: cannot lock the data folder " << folder << " (" << lock.Problem() << ")\n";
        break;
    }
    return lock;
}

// Call it after World::Quit. A world with no store, or with nothing left to save, passes i_Status
// through. Otherwise 0 becomes 1, while a status that already tells of a failure, such as 2, is
// kept.
int App::Finish(engine::World& i_World, int i_Status, std::ostream& o_Err) {
    if (!i_World.HasStore() || !i_World.Store().HasUnsavedChanges()) return i_Status;
    o_Err << "revolver-duel: the game could not be saved to '"
          << engine::KeyValueStore::Printable(i_World.Store().Path().string()) << "'; this run's changes are lost\n";
    return i_Status == 0 ? 1 : i_Status;
}

// Text that Parse cannot read gives noon on 1 January 2026 rather than today, so runs without a
// usable start time still agree with each other. Call it before a scene is loaded, so the scene
// sees simulated time from the beginning. StartRecordedWorld uses the same fallback.
void App::StartSimulatedClock(engine::World& io_World) const {
    const auto start = ZorvikSDKSlim::DateTimeText::Parse(m_Options.ClockStart);
    io_World.Wall().SetFixed(start ? *start : engine::DateTime::FromCivil(2026, 1, 1, 12, 0, 0));
    io_World.Wall().SetFollowsFrames(true);
}

// Meant for when the start scene is active, since the screen controller is looked up there. It
// reports every missing reference instead of stopping at the first, so one run lists all that has
// to be set.
bool App::CheckScene(std::ostream& o_Err) {
    const UiManager* ui = UiManager::Instance.Get();
    if (!ui) {
        o_Err << "revolver-duel: the start scene has no screen controller\n";
        return false;
    }
    bool complete = true;
    for (const std::string& field : ReferenceCheck::MissingReferences(*ui)) {
        o_Err << "revolver-duel: UiManager." << field << " is not set\n";
        complete = false;
    }
    return complete;
}

// Prints the seed before anything else, so that a run with a random seed can be repeated by
// passing the printed number.
int App::RunAutoplay(std::ostream& o_Out, std::ostream& o_Err) {
    const uint64_t seed = m_Options.Seed.value_or(std::random_device{}());
    o_Out << "seed " << seed << '\n';
    engine::Random::Seed(seed);

    std::optional<engine::FolderLock> lock;
    // Only a named data folder is locked, because without one the store is in memory and no
    // analytics are kept.
    if (m_Options.DataDirGiven && !(lock = LockDataDir(o_Err))) return 2;
    const CollectorFeed collector(m_Options.DataDirGiven ? m_Options.DataDir / k_AnalyticsFolder : std::filesystem::path());
    engine::World world;
    world.MakeCurrent();
    engine::Platform::SetPersistentDataPath(m_Options.DataDir);
    engine::Platform::SetHeadless(true);
    // A scripted run keeps nothing unless a data folder was named, so the same seed replays it.
    sdk::analytics::EventSink::SetFolder(m_Options.DataDirGiven ? m_Options.DataDir / k_AnalyticsFolder
                                                                : std::filesystem::path());
    world.SetStore(m_Options.DataDirGiven ? engine::KeyValueStore::OpenFile(m_Options.DataDir / k_StoreFile)
                                          : engine::KeyValueStore::InMemory());
    StartSimulatedClock(world);

    Autoplay::Mode mode = Autoplay::Mode::All;
    Autoplay::ParseMode(*m_Options.AutoplayMode, mode);
    SceneCatalog::Register(world);
    std::unique_ptr<ScreenshotTaker> screenshots;
    if (!m_Options.ScreenshotDir.empty())
        screenshots = std::make_unique<ScreenshotTaker>(m_Options.ScreenshotDir, m_Options.ScreenshotWidth,
                                                        m_Options.ScreenshotHeight);
    if (m_Options.Splash) {
        // The splash and the loading bar run before the scripted player starts on the start scene.
        world.LoadScene(SceneCatalog::k_LoadingScene);
        // Steps until the start scene takes over. The frame limit turns a loading scene that never
        // does so into status 2 instead of an endless loop.
        for (int frame = 0; world.ActiveSceneName() != SceneCatalog::k_StartScene; ++frame) {
            if (frame > k_MaxLoadingFrames) {
                o_Err << "revolver-duel: the loading scene never handed over to the start scene\n";
                return 2;
            }
            world.Step(k_HeadlessFrame);
            try {
                if (screenshots) screenshots->AfterFrame(world);
            } catch (const ScreenshotTaker::WriteFailed& e) {
                world.Quit();
                o_Err << "revolver-duel: " << e.what() << '\n';
                return 1;
            }
        }
    } else {
        world.LoadScene(SceneCatalog::k_StartScene);
    }
    // The scripted player is created only after this check, so it starts on a start scene whose
    // references are all set.
    if (!CheckScene(o_Err)) return 2;
    Autoplay player(world, mode, m_Options.Games, o_Out);

    // The run's own duration, for the summary line only: the game itself never reads this clock.
    const auto started = std::chrono::steady_clock::now();
    // Goes to the error stream because the measured time differs from run to run; the standard
    // output can then be the same for the same seed.
    const auto summary = [&](long i_Frames) {
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
        o_Err << RunSummary::Line(player.GamesPlayed(), i_Frames, k_HeadlessFrame, wall.count()) << '\n';
    };
    // The step budget of the whole run. With a frame of 0.25 s, for instance, 3600 / 0.25 gives
    // 14400 steps a game, and three games share 43200: a long game may use what short ones left
    // over.
    const auto limit = static_cast<long>(k_MaxSecondsPerGame / k_HeadlessFrame) * m_Options.Games;
    for (long frame = 0; frame < limit; ++frame) {
        world.Step(k_HeadlessFrame);
        try {
            if (screenshots) screenshots->AfterFrame(world);
        } catch (const ScreenshotTaker::WriteFailed& e) {
            world.Quit();
            o_Err << "revolver-duel: " << e.what() << '\n';
            return 1;
        }
        // False means the player is done. It is asked after the step and the screenshot, so the
        // last frame is pictured too; frame counts from zero, hence frame + 1 steps in the
        // summary.
        if (!player.Update()) {
            world.Quit();
            summary(frame + 1);
            return Finish(world, 0, o_Err);
        }
    }
    // Reached only when the step budget runs out before the player is done.
    world.Quit();
    summary(limit);
    o_Err << "revolver-duel: the scripted player got stuck after " << player.GamesPlayed() << " of "
          << m_Options.Games << " games\n";
    return Finish(world, 1, o_Err);
}

// Used by both RunRecordedWindow and RunReplay, so a recording and its replay begin alike: an
// empty store in memory, no analytics folder, the recorded clock and seed, then the loading scene.
// Only i_Headless differs. A change here that affects the game makes existing recordings play out
// differently.
void App::StartRecordedWorld(engine::World& io_World, const InputRecording& i_Start, bool i_Headless) {
    io_World.MakeCurrent();
    engine::Platform::SetPersistentDataPath(m_Options.DataDir);
    engine::Platform::SetHeadless(i_Headless);
    sdk::analytics::EventSink::SetFolder(std::filesystem::path());
    io_World.SetStore(engine::KeyValueStore::InMemory());
    const auto start = ZorvikSDKSlim::DateTimeText::Parse(i_Start.ClockStart);
    io_World.Wall().SetFixed(start ? *start : engine::DateTime::FromCivil(2026, 1, 1, 12, 0, 0));
    io_World.Wall().SetFollowsFrames(true);
    // Has to stay before LoadScene, or whatever loading draws would come from an unseeded
    // generator and differ between window and replay.
    engine::Random::Seed(i_Start.Seed);
    SceneCatalog::Register(io_World);
    // As a window always starts: the splash and the loading bar, which build the start scene.
    io_World.LoadScene(SceneCatalog::k_LoadingScene);
}

// Returns true both before the start scene is active and after it has been checked, so a failure
// is reported by one call only and the caller must act on it at once. io_Checked also tells the
// caller that the start scene has been reached.
bool App::CheckStartedScene(const engine::World& i_World, bool& io_Checked, std::ostream& o_Err) {
    if (io_Checked || i_World.ActiveSceneName() != SceneCatalog::k_StartScene) return true;
    io_Checked = true;
    return CheckScene(o_Err);
}

int App::RunRecordedWindow(std::ostream& o_Err) {
    InputRecording start;
    // Builds a 64-bit seed from two 32-bit draws, the first in the upper half: draws of 1 and 2
    // give 0x0000000100000002. The header stores it for the replay.
    start.Seed = m_Options.Seed ? *m_Options.Seed : (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    // Kept as text even when it is the current time. The recording and the replay both parse this
    // same text, so they start at the same moment whatever the format leaves out.
    start.ClockStart = !m_Options.ClockStart.empty()
                           ? m_Options.ClockStart
                           : ZorvikSDKSlim::DateTimeText::FormatSortable(
                                 engine::DateTime::FromSystemLocal(std::chrono::system_clock::now()));
    // RunReplay puts this text back into the options before it loads the assets, so the ad network
    // behaves as it did here.
    start.AdsSettings = m_Options.AdsSettings;
    start.Width = WindowFrontEnd::k_Width;
    start.Height = WindowFrontEnd::k_Height;

    // Truncates an existing file. Both files are opened before the world is made, so an unwritable
    // path ends the run before a game begins.
    const auto open = [&o_Err](std::ofstream& o_File, const std::filesystem::path& i_Path, const char* i_Option) {
        o_File.open(i_Path, std::ios::binary | std::ios::trunc);
        if (!o_File) o_Err << "revolver-duel: " << i_Option << ' ' << Quoted(i_Path) << ": cannot write the file\n";
        return bool(o_File);
    };
    std::ofstream recordFile;
    std::ofstream transcriptFile;
    if (!m_Options.Record.empty() && !open(recordFile, m_Options.Record, "--record")) return 2;
    if (!m_Options.Transcript.empty() && !open(transcriptFile, m_Options.Transcript, "--transcript")) return 2;

    engine::World world;
    std::optional<engine::FolderLock> lock;
    // A recording must not start from the saved game, because a replay has no access to it; that
    // is why the other branch uses an empty store. Here only the seed of start is used, and the
    // clock is left alone.
    if (m_Options.Record.empty()) {
        // A transcript alone changes nothing of the game: it plays from the saved game as usual.
        if (!(lock = LockDataDir(o_Err))) return 2;
        world.MakeCurrent();
        engine::Platform::SetPersistentDataPath(m_Options.DataDir);
        engine::Platform::SetHeadless(false);
        sdk::analytics::EventSink::SetFolder(m_Options.DataDir / k_AnalyticsFolder);
        world.SetStore(engine::KeyValueStore::OpenFile(m_Options.DataDir / k_StoreFile));
        engine::Random::Seed(start.Seed);
        SceneCatalog::Register(world);
        world.LoadScene(SceneCatalog::k_LoadingScene);
    } else {
        StartRecordedWorld(world, start, false);
        // The header has to come before the first event, and events are written only once the
        // front end runs.
        start.WriteHeader(recordFile);
    }

    // With --record alone there is no transcript file; the lines are then dropped, but draining
    // still keeps the buffer from growing.
    TranscriptLines lines([&transcriptFile](const std::string& i_Line, long) {
        if (transcriptFile.is_open()) transcriptFile << i_Line << '\n';
    });
    lines.Stream() << "seed " << start.Seed << '\n';
    TranscriptWriter transcript(lines.Stream());
    lines.Drain(0);
    long steps = 0;
    bool checked = false;
    bool complete = true;
    WindowFrontEnd::Hooks hooks;
    if (recordFile.is_open()) hooks.OnInput = [&recordFile](const RecordedEvent& i_Event) { InputRecording::WriteEvent(recordFile, i_Event); };
    hooks.AfterStep = [&](long i_Steps) {
        // Kept for after the run, when the total closes the recording and goes with the last
        // drain.
        steps = i_Steps;
        // The start scene's references are checked once it has taken over from the loading scene.
        complete = CheckStartedScene(world, checked, o_Err);
        // Looking for the game's managers before the start scene is there would create them.
        if (checked) transcript.AfterFrame();
        lines.Drain(i_Steps);
        return complete;
    };
    const bool ran = WindowFrontEnd::Run(world, o_Err, m_Options.Frames.value_or(0), hooks);
    world.Quit();
    // Picks up what the transcript writer may still have in the buffer after the last step.
    lines.Drain(steps);
    // An incomplete scene outranks a front end failure. A file that could not be written whole
    // sets 1 further down, whatever stood here.
    int status = !complete ? 2 : ran ? 0 : 1;
    if (recordFile.is_open()) {
        InputRecording::WriteEnd(recordFile, steps);
        // Closing flushes what is still buffered, so only the state after it tells whether the
        // whole recording was written. Errors from earlier writes remain set and show here as
        // well. The transcript is handled the same way.
        recordFile.close();
        if (!recordFile) {
            o_Err << "revolver-duel: --record " << Quoted(m_Options.Record) << ": the recording could not be written whole\n";
            status = 1;
        }
    }
    if (transcriptFile.is_open()) {
        transcriptFile.close();
        if (!transcriptFile) {
            o_Err << "revolver-duel: --transcript " << Quoted(m_Options.Transcript) << ": the transcript could not be written whole\n";
            status = 1;
        }
    }
    return Finish(world, status, o_Err);
}

// Plays a recording without a window and prints its transcript; with --expect it also compares
// that line by line. Inputs are read and checked before the assets are loaded. Status 2 means the
// replay could not be carried out, 1 that it differed from the expected transcript.
int App::RunReplay(std::ostream& o_Out, std::ostream& o_Err) {
    const std::string name = Quoted(m_Options.Replay);
    InputRecording recording;
    {
        std::ifstream file(m_Options.Replay, std::ios::binary);
        // Opening a directory as a stream can succeed on Linux and fail only on reading, so it is
        // tested for separately.
        if (!file || std::filesystem::is_directory(m_Options.Replay)) {
            o_Err << "revolver-duel: cannot read the recording " << name << '\n';
            return 2;
        }
        try {
            recording = InputRecording::Parse(file);
            // The recorded ad network behaviour must be one this build understands.
            sdk::ads::AdNetworkSettings::FromText(recording.AdsSettings);
        } catch (const std::exception& e) {
            o_Err << "revolver-duel: the recording " << name << " is not usable: " << e.what() << '\n';
            return 2;
        }
    }
    std::vector<std::string> expected;
    const bool checking = !m_Options.Expect.empty();
    if (checking) {
        std::ifstream file(m_Options.Expect, std::ios::binary);
        if (!file || std::filesystem::is_directory(m_Options.Expect)) {
            o_Err << "revolver-duel: cannot read the transcript " << Quoted(m_Options.Expect) << '\n';
            return 2;
        }
        // Drops the newlines, which matches the lines that TranscriptLines hands on.
        for (std::string line; std::getline(file, line);) expected.push_back(line);
    }
    // Must come before LoadAssets, which lays this text over the settings file. It replaces
    // whatever the command line gave.
    m_Options.AdsSettings = recording.AdsSettings;
    if (!LoadAssets(o_Err)) return 2;

    engine::World world;
    StartRecordedWorld(world, recording, true);
    bool checked = false;

    // The first line that differs from the expected transcript, with the step it was written after.
    std::size_t lineCount = 0;
    // Only the first difference is kept, since later ones often just follow from it.
    std::optional<std::string> divergence;
    // Reads lineCount when called, so the line being reported must already have been counted.
    const auto differ = [&](long i_Frame, const std::string& i_Expected, const std::string& i_Got) {
        if (divergence) return;
        divergence = "frame " + std::to_string(i_Frame) + ", line " + std::to_string(lineCount) + ": expected " +
                     i_Expected + ", got " + i_Got;
    };
    const auto quote = [](const std::string& i_Text) { return engine::Utf8Text::Quote(i_Text, 200); };
    TranscriptLines lines([&](const std::string& i_Line, long i_Frame) {
        o_Out << i_Line << '\n';
        ++lineCount;
        if (!checking) return;
        // lineCount is already one-based here. With three expected lines, a fourth one gives 4 > 3
        // and is reported against the end of the transcript; otherwise the partner is at index
        // lineCount - 1.
        if (lineCount > expected.size()) differ(i_Frame, "the end of the transcript", quote(i_Line));
        else if (expected[lineCount - 1] != i_Line) differ(i_Frame, quote(expected[lineCount - 1]), quote(i_Line));
    });
    lines.Stream() << "seed " << recording.Seed << '\n';
    TranscriptWriter transcript(lines.Stream());
    lines.Drain(0);

    // Each event goes in before the step it came before in the window, through the same input.
    PlayerInput input(world, recording.Width, recording.Height);
    std::size_t next = 0;
    // Applies the events of one frame and leaves next at the first later one. It relies on the
    // events being in order of Frame: one with a frame already passed would hold back all that
    // follow.
    const auto feed = [&](long i_Frame) {
        for (; next < recording.Events.size() && recording.Events[next].Frame == i_Frame; ++next)
            input.Apply(recording.Events[next]);
    };
    // Events of frame n go in before step n, counted from zero, while transcript lines carry the
    // number of steps taken, hence frame + 1.
    for (long frame = 0; frame < recording.Frames; ++frame) {
        feed(frame);
        world.Step(k_HeadlessFrame);
        if (!CheckStartedScene(world, checked, o_Err)) {
            world.Quit();
            return 2;
        }
        if (checked) transcript.AfterFrame();
        lines.Drain(frame + 1);
    }
    // Events that came after the last step carry a Frame equal to the step count, which the loop
    // never reaches.
    feed(recording.Frames);
    world.Quit();
    lines.Drain(recording.Frames);
    o_Out << std::flush;
    // Catches a replay that ends early. With five expected lines and three written, the count
    // moves to 4, the first line that is missing.
    if (checking && !divergence && lineCount < expected.size()) {
        ++lineCount;
        differ(recording.Frames, quote(expected[lineCount - 1]), "the end of the replay");
    }
    if (divergence) {
        o_Err << "revolver-duel: the replay differs from " << Quoted(m_Options.Expect) << " at " << *divergence << '\n';
        return Finish(world, 1, o_Err);
    }
    return Finish(world, 0, o_Err);
}

// Without a given seed this uses 1, unlike autoplay, which draws a random one.
int App::RunSimulation(std::ostream& o_Out, std::ostream& o_Err) {
    Simulator::Options options;
    options.Games = *m_Options.Simulate;
    options.Seed = m_Options.Seed.value_or(1);
    options.Threads = m_Options.Threads;
    options.GamesPerPlayer = m_Options.Career;
    Simulator::ParseMix(m_Options.Plays, options.Plays);
    Simulator::Format format = Simulator::Format::Table;
    Simulator::ParseFormat(m_Options.Format, format);

    // Progress is one line rewritten in place, and only on a terminal: a pipe gets the figures alone.
    std::function<void(long, long)> progress;
    // Off a terminal the function stays empty, and that is also what decides below whether there
    // is a progress line to erase.
    if (isatty(STDERR_FILENO)) {
        progress = [&o_Err](long i_Done, long i_Total) {
            o_Err << "\rsimulating: " << i_Done << " of " << i_Total << " games" << std::flush;
        };
    }
    const Simulator::Figures figures = Simulator::Run(options, progress);
    // Returns to the start of the line and erases to its end, so that no progress text is left
    // beside the figures.
    if (progress) o_Err << "\r\033[K" << std::flush;
    Simulator::Print(figures, format, o_Out);
    // The figures are already printed by now, so a failed plot costs only the plot and the exit
    // status.
    if (!m_Options.Plot.empty()) {
        try {
            Simulator::Plot(figures, m_Options.Plot);
        } catch (const std::exception& e) {
            o_Err << "revolver-duel: " << e.what() << '\n';
            return 1;
        }
    }
    return 0;
}

// Fills the GameSettings and GameConfig singletons that the rest of the run reads; on false the
// callers exit with 2. A folder given in the options is used as it is, and AssetLocator searches
// only when there is none.
bool App::LoadAssets(std::ostream& o_Err) {
    const std::filesystem::path folder = m_Options.AssetsDir.empty() ? AssetLocator::Find() : m_Options.AssetsDir;
    ZorvikSDKSlim::AssetFolder::SetPath(folder);
    try {
        // Both files are read whole before anything runs: the game never starts half-configured.
        GameSettings::SetInstance(std::make_unique<GameSettings>(
            GameSettings::LoadFromFile(folder / GameSettings::k_AssetFile)));
        const std::filesystem::path configFile = folder / GameConfig::k_AssetFile;
        auto config = std::make_unique<GameConfig>(GameConfig::LoadFromFile(configFile));
        // Checked before the config is installed, so one with unusable level names never becomes
        // the global instance.
        ArenaBuilder::CheckLevelNames(config->Levels.Levels, configFile);
        GameConfig::SetInstance(std::move(config));
    } catch (const ConfigError& e) {
        o_Err << "revolver-duel: " << e.what() << '\n';
        return false;
    }
    // The command line's ad network behaviour goes over the settings file's.
    AdsMediationEditor& ads = GameSettings::Instance()->AdsMediation;
    // Changes the installed settings in place, so it has to happen before anything is built from
    // them.
    ads.AdNetwork = sdk::ads::AdNetworkSettings::FromText(m_Options.AdsSettings, ads.AdNetwork);
    return true;
}

// Read returns 0 on success, and its other values serve directly as the exit status: 1 for a
// damaged record, 2 for a missing one. The report is printed only after a full read, so a failure
// leaves the output empty.
int App::PrintAnalyticsReport(std::ostream& o_Out, std::ostream& o_Err) {
    AnalyticsReport report;
    std::string problem;
    if (const int status = report.Read(m_Options.AnalyticsReportDir, problem)) {
        o_Err << "revolver-duel: --analytics-report: " << problem << '\n';
        return status;
    }
    report.Print(o_Out);
    return 0;
}

// Prints one entry a line as key, kind and value, separated by tabs. It takes no folder lock, so
// it does not refuse while a game is using the folder.
int App::DumpStore(std::ostream& o_Out, std::ostream& o_Err) {
    using engine::KeyValueStore;
    const std::filesystem::path file = m_Options.DataDir / k_StoreFile;
    // Read-only: the dump never repairs, moves or creates anything, so it shows the file as it is.
    const KeyValueStore::FileReport report = KeyValueStore::ReadFile(file);
    const std::string name = "'" + KeyValueStore::Printable(file.string()) + "'";
    switch (report.State) {
    case KeyValueStore::FileState::Missing: return 0; // nothing saved yet: an empty dump
    case KeyValueStore::FileState::Damaged:
        o_Err << "revolver-duel: the store " << name << " is damaged: " << report.Problem << '\n';
        return 1;
    case KeyValueStore::FileState::Unreadable:
        o_Err << "revolver-duel: cannot read the store " << name << ": " << report.Problem << '\n';
        return 1;
    case KeyValueStore::FileState::Ok: break;
    }
    for (const auto& entry : report.Entries) {
        o_Out << KeyValueStore::Printable(entry.Key) << '\t' << KeyValueStore::KindName(entry.Kind) << '\t';
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>) {
                    // Nine significant digits are enough to read any float back exactly: 0.1f
                    // prints as 0.100000001, where the default six would give 0.1. The separate
                    // stream keeps this precision from sticking to o_Out.
                    std::ostringstream text;
                    text << std::setprecision(9) << v;
                    o_Out << text.str();
                } else if constexpr (std::is_same_v<V, std::string>) {
                    o_Out << KeyValueStore::Printable(v);
                } else {
                    o_Out << v;
                }
            },
            entry.Value);
        o_Out << '\n';
    }
    return 0;
}
