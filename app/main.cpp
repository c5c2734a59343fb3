// The game's entry point: parses the command line, picks the back end and starts the first scene.
#include <unistd.h>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/AutoPlay/AutoPlayer.h"
#include "Runtime/GameLogic/Managers/RunHistoryManager.h"
#include "Runtime/Simulation/SimulationCommand.h"
#include "engine/assets/AssetSystem.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/MainLoop.h"
#include "engine/backend/WindowModule.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/InstallLayout.h"
#include "engine/platform/Module.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

// The defaults are what a start without flags gets. The optional fields keep "not given" apart
// from a real value, because the two users differ: the bot falls back to level 0 and profession 1,
// while the simulation is passed the empty option as it is.
struct Options {
    bool headless = false;
    bool fast = false;
    bool autoplay = false;
    Runtime::AutoPlay::PlayerPolicy::Style autoplayStyle = Runtime::AutoPlay::PlayerPolicy::Style::Casual;
    bool editor = false;
    bool software = false;
    bool checkPictures = false;
    bool frameStats = false;
    std::optional<std::uint64_t> seed;
    int runs = 1;
    std::optional<int> level;
    std::optional<int> profession;
    std::optional<std::filesystem::path> dataDir;
    // 0 stands for "not given", since Parse accepts only counts above zero.
    std::int64_t frames = 0;
    std::optional<std::filesystem::path> screenshot;
    int screenshotFrame = 90;
    std::optional<int> simulate;
    std::optional<int> session;
    Runtime::Simulation::SimulationCommand::Settings simulation;
    std::string screenshotWhen;
    std::vector<std::string> taps;
    int scriptWait = 0;  // 0: the window's own limit
};

// Goes to stdout for --help and to stderr after a bad option. The defaults and ranges quoted here
// are plain text, so a change to screenshotFrame, runs or MaxRuns has to be made here too.
const char* Usage =
    "Usage: game [options]\n"
    "  --headless        run without a window\n"
    "  --fast            fixed 1/60 s steps without waiting\n"
    "  --autoplay        a bot plays through the real UI like a player (buys, chooses, upgrades)\n"
    "  --autoplay=idle   the bot only moves on: first event choice, buys nothing\n"
    "  --policy P        the kind of player the bot is: novice, casual (default) or expert;\n"
    "                    repeatable with --session\n"
    "  --seed N          seed of the random source and of the first run (default: from the clock)\n"
    "  --runs N          number of runs the bot plays (default 1)\n"
    "  --level K         level the bot picks (0 = first)\n"
    "  --profession P    profession the bot picks (1..3)\n"
    "  --data-dir D      folder of the saved data (default: ~/.local/share/wayfarer)\n"
    "  --frames N        stop after N frames\n"
    "  --editor          development mode: reads content/ directly, editor-only logs\n"
    "  --screenshot F    save the window as a PNG picture after 90 frames\n"
    "  --screenshot-at N take that picture after N frames instead\n"
    "  --screenshot-when P  count those frames from when the object at path P first shows, then quit\n"
    "  --tap P           press the button at path P a moment (12 frames) after it shows\n"
    "                    (repeatable, in turn)\n"
    "  --script-wait N   frames a --tap or --screenshot-when path may take to show, counted from\n"
    "                    the last tap (default 36000, 10 minutes at 60 fps); then the game stops\n"
    "                    with status 6, as it does when the picture cannot be written\n"
    "  --software        draw with SDL's software renderer\n"
    "  --check-pictures  at the end, list the images drawn without their picture; status 4 if any\n"
    "  --simulate N      balance simulation: N runs (1..100000) per profession and level (seeds 1..N), each "
    "a\n"
    "                    fresh headless game with the buying bot; prints a table per profession and\n"
    "                    level (all of them unless --profession / --level name one)\n"
    "  --session R       sessions: R runs one after another in one store, climbing through the\n"
    "                    levels and tiers, per profession and policy (all three unless --policy);\n"
    "                    --simulate N plays N sessions each (default 1)\n"
    "  --focus IDS       (simulation) the expert plays one build: the skills of these ids (e.g.\n"
    "                    3,19,36): it buys them first, asks for a new draw when none is offered\n"
    "                    and keeps copper for them\n"
    "  --forgo RARITY    (simulation) the player passes over the first skill of this rarity (White,\n"
    "                    Blue, Yellow, Red) it would buy, and that skill for the rest of the run\n"
    "  --upgrades U      (simulation) the bot first spends U coins on the profession's upgrades\n"
    "  --jobs J          (simulation) runs played at once, one process each (default: all cores)\n"
    "  --out FILE        (simulation) also write the figures as JSON\n"
    "  --outcomes FILE   (simulation) also write each run's (or session's) outcome as a JSON line\n"
    "  --chart FILE.svg  (simulation) also draw win rate by level and profession\n"
    "  --frame-stats     print the window's frame counters every 60 frames\n"
    "  --version         the game's version\n"
    "  --help            this text\n";

// The whole text must be the number: "12" passes, while "", " 12", "+12", "12x" and a value too
// large for T fail. For "12x" the 12 has already been written to out when false comes back, so
// callers must go by the result and not by out.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Returns the exit status to stop with, or nothing to go on.
std::optional<int> Parse(int argc, char** argv, Options& options) {
    // Flags are taken from left to right. A repeated flag overwrites its earlier value, except
    // --policy, --focus and --tap, which also add to a collection.
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        // A flag in place of the value is a missing value: "--data-dir --headless" names no folder.
        auto value = [&](std::string_view& out) {
            // Only a double dash marks a missing value. In "--level -1" the -1 is taken as the
            // value and then refused by the range test.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--"))
                return false;
            // Moving i past the value keeps the loop from reading it as a flag. The view points
            // into argv, which lives as long as the process.
            out = argv[++i];
            return true;
        };
        std::string_view v;
        bool ok = true;
        // --help and --version stop the parsing where they stand: a bad option before them still
        // ends with status 2, and one after them is not looked at.
        if (flag == "--help" || flag == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (flag == "--version") {
            // The two names are joined by the compiler, so both macros must be string literals.
            std::puts(GAME_COMMAND " " GAME_VERSION);
            return 0;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--fast") {
            options.fast = true;
        } else if (flag == "--autoplay") {
            options.autoplay = true;
        } else if (flag == "--software") {
            options.software = true;
        } else if (flag == "--frame-stats") {
            options.frameStats = true;
        } else if (flag == "--check-pictures") {
            options.checkPictures = true;
        } else if (flag == "--autoplay=idle") {
            options.autoplay = true;
            options.autoplayStyle = Runtime::AutoPlay::PlayerPolicy::Style::Idle;
        } else if (flag == "--editor") {
            options.editor = true;
        } else if (flag == "--seed") {
            std::uint64_t n = 0;
            // The value is stored even when the check fails, here and in the branches like it.
            // That has no effect, because a false ok makes Parse return 2 below and main stops
            // without using the options.
            ok = value(v) && ParseNumber(v, n);
            options.seed = n;
        } else if (flag == "--runs") {
            ok = value(v) && ParseNumber(v, options.runs) && options.runs > 0;
        } else if (flag == "--level") {
            int n = 0;
            // Levels count from 0 and professions from 1, hence the different lower bounds. The
            // upper bounds are not checked here.
            ok = value(v) && ParseNumber(v, n) && n >= 0;
            options.level = n;
        } else if (flag == "--profession") {
            int n = 0;
            ok = value(v) && ParseNumber(v, n) && n > 0;
            options.profession = n;
        } else if (flag == "--data-dir") {
            ok = value(v) && !v.empty();
            options.dataDir = std::filesystem::path(v);
        } else if (flag == "--screenshot") {
            ok = value(v) && !v.empty();
            options.screenshot = std::filesystem::path(v);
        } else if (flag == "--screenshot-at") {
            ok = value(v) && ParseNumber(v, options.screenshotFrame) && options.screenshotFrame >= 0;
        } else if (flag == "--simulate") {
            int n = 0;
            ok = value(v) && ParseNumber(v, n) && n > 0 &&
                 n <= Runtime::Simulation::SimulationCommand::MaxRuns;
            options.simulate = n;
        } else if (flag == "--session") {
            int n = 0;
            ok = value(v) && ParseNumber(v, n) && n > 0;
            options.session = n;
        } else if (flag == "--policy") {
            // A missing value and an unknown name both end as nullopt. A valid one is kept twice:
            // autoplayStyle holds the last one for the bot in the game, and Policies holds each in
            // the order given for the simulation. The flag does not turn autoplay on.
            auto style = value(v) ? Runtime::AutoPlay::PlayerPolicy::Parse(v) : std::nullopt;
            ok = style.has_value();
            if (ok) {
                options.autoplayStyle = *style;
                options.simulation.Policies.push_back(*style);
            }
        } else if (flag == "--focus") {
            ok = value(v) && !v.empty();
            // Cuts the list at its commas. For "3,19,36" (size 7), at goes 0, 2, 5 and the pieces
            // are 3, 19 and 36; the last find gives npos, which min turns into 7, so at becomes 8
            // and the loop ends. The test is <= so that a trailing comma, as in "3,", leaves an
            // empty last piece that fails to parse; with < it would be accepted.
            for (std::size_t at = 0; ok && at <= v.size();) {
                const std::size_t comma = std::min(v.find(',', at), v.size());
                int id = 0;
                ok = ParseNumber(v.substr(at, comma - at), id) && id > 0;
                options.simulation.Focus.insert(id);
                at = comma + 1;
            }
        } else if (flag == "--forgo") {
            // An unknown name gives an empty optional, just as a missing value does, so the one
            // test below covers both.
            options.simulation.Forgo =
                value(v) ? Engine::EnumFromString<Runtime::Data::Skills::SkillRarity>(v) : std::nullopt;
            ok = options.simulation.Forgo.has_value();
        } else if (flag == "--upgrades") {
            ok = value(v) && ParseNumber(v, options.simulation.Upgrades) && options.simulation.Upgrades >= 0;
        } else if (flag == "--jobs") {
            ok = value(v) && ParseNumber(v, options.simulation.Jobs) && options.simulation.Jobs > 0;
        } else if (flag == "--out") {
            ok = value(v) && !v.empty();
            options.simulation.Out = std::filesystem::path(v);
        } else if (flag == "--outcomes") {
            ok = value(v) && !v.empty();
            options.simulation.Outcomes = std::filesystem::path(v);
        } else if (flag == "--chart") {
            ok = value(v) && !v.empty();
            options.simulation.Chart = std::filesystem::path(v);
        } else if (flag == "--screenshot-when") {
            ok = value(v) && !v.empty();
            options.screenshotWhen = std::string(v);
        } else if (flag == "--tap") {
            ok = value(v) && !v.empty();
            options.taps.emplace_back(v);
        } else if (flag == "--script-wait") {
            ok = value(v) && ParseNumber(v, options.scriptWait) && options.scriptWait > 0;
        } else if (flag == "--frames") {
            ok = value(v) && ParseNumber(v, options.frames) && options.frames > 0;
        } else {
            std::fprintf(stderr, "Unknown option: %s\n\n%s", argv[i], Usage);
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "Option %s needs a valid value\n\n%s", std::string(flag).c_str(), Usage);
            return 2;
        }
    }
    // Found out before the game starts rather than after a whole run to the picture.
    if (options.screenshot) {
        // The path is made absolute first because a bare file name has no parent: "shot.png"
        // started in /work becomes /work/shot.png, whose folder /work can be tested. With the
        // error_code overloads a failed lookup counts as "not a folder" instead of throwing.
        std::error_code error;
        const auto folder = std::filesystem::absolute(*options.screenshot, error).parent_path();
        // A file that already exists at the path is not refused.
        if (std::filesystem::is_directory(*options.screenshot, error) ||
            !std::filesystem::is_directory(folder, error)) {
            std::fprintf(stderr, "--screenshot %s: %s\n", options.screenshot->c_str(),
                         std::filesystem::is_directory(*options.screenshot, error)
                             ? "is a folder, not a file"
                             : "its folder does not exist");
            return 2;
        }
    }
    // The combinations are checked after the loop, so the order of the flags on the command line
    // does not matter.
    const auto& s = options.simulation;
    // Upgrades and Jobs count as given only when above zero, while the file options count as soon
    // as they hold a path.
    if (!options.simulate && !options.session && (s.Upgrades > 0 || s.Jobs > 0 || s.Out || s.Chart || s.Outcomes)) {
        std::fprintf(stderr, "--upgrades, --jobs, --out, --outcomes and --chart go with --simulate or --session\n\n%s",
                     Usage);
        return 2;
    }
    // The expert must be named outright: without --policy the list is empty and its size is not 1.
    // The size is tested before front(), which must not be called on an empty vector. Adding
    // --session is allowed as long as --simulate is there too.
    if (!s.Focus.empty() && (!options.simulate || s.Policies.size() != 1 ||
                             s.Policies.front() != Runtime::AutoPlay::PlayerPolicy::Style::Expert)) {
        std::fprintf(stderr, "--focus goes with --simulate and --policy expert alone\n\n%s", Usage);
        return 2;
    }
    // Stricter than --focus about sessions, as --session rules it out even beside --simulate, but
    // any single policy will do.
    if (s.Forgo && (!options.simulate || options.session)) {
        std::fprintf(stderr, "--forgo goes with --simulate of single runs\n\n%s", Usage);
        return 2;
    }
    if (options.session && s.Upgrades > 0) {
        std::fprintf(stderr, "--upgrades does not go with --session: a session earns its own coins\n\n%s", Usage);
        return 2;
    }
    // Several policies make sense only for sessions. None at all also passes, and the choice is
    // then left to the simulation.
    if (options.simulate && !options.session && s.Policies.size() > 1) {
        std::fprintf(stderr, "--simulate without --session takes one --policy\n\n%s", Usage);
        return 2;
    }
    return std::nullopt;
}

}  // namespace

// Each step prepares what the next ones read: options, install folder, asset roots, then either
// the simulation or the random source, the store, the first scene, the back end and the loop. The
// exit status is 1 when the start fails, 2 for bad options, 3 for a stalled bot, 4 for missing
// pictures and 6 for a failed script; a simulation returns its own.
int main(int argc, char** argv) {
    // Every log line reaches its file even when the process is killed the moment after.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    if (auto status = Parse(argc, argv, options))
        return *status;

    const auto executable = Engine::InstallLayout::ExecutableFolder(argv[0]);
    // Both folders are fixed when the game is built; the folder of the executable is worked out at
    // each start.
    const std::vector<std::filesystem::path> installed{INSTALLED_DATA_DIR, PACKAGED_DATA_DIR};
    const auto found = Engine::InstallLayout::FindDataFolder(executable, installed);
    if (!found) {
        std::fprintf(stderr, "The game's files (bundles/ and resources/) are in none of these folders:\n");
        // Candidates must be given the same arguments as FindDataFolder, or the message would list
        // other folders than those searched.
        for (auto& folder : Engine::InstallLayout::Candidates(executable, installed))
            std::fprintf(stderr, "  %s\n", folder.c_str());
        std::fprintf(stderr, "Build the game (./play) or install it again.\n");
        return 1;
    }
    const auto& install = *found;
    Engine::Application::SetInstallFolder(install);
    Engine::Application::SetEditor(options.editor);
    // Development mode reads the scores of content/: their performer is a module of its own.
    if (std::string error; options.editor && !Engine::Module::Load({executable / MUSIC_MODULE,
                                                                      executable / INSTALLED_MODULE_DIR / MUSIC_MODULE},
                                                                     error)) {
        // Reached only with --editor: the && above skips loading the module otherwise, so a normal
        // start does not need it. The module is looked for beside the executable and in the module
        // folder below it.
        std::fprintf(stderr, "%s\n(development mode reads the scores with it)\n", error.c_str());
        return 1;
    }
    // The roots are set before the simulation branches off, so the processes it forks inherit
    // them.
    Engine::Resources::SetRoot(install / "resources");
    Engine::PlatformSettings::SetCurrent(
        Engine::PlatformSettings::Load(install / "resources" / "platform.json"));
    // The content root is a path fixed at build time, whereas bundles and atlases are taken from
    // the install folder found above.
    Engine::AssetSystem::SetContentRoot(SOURCE_CONTENT_DIR);
    Engine::AssetSystem::SetBundleRoot(install / "bundles");
    Engine::AssetSystem::SetAtlasRoot(install / "atlases");
    // Before any store or game state: every simulated run forks from here and opens its own.
    if (options.simulate || options.session) {
        // "--simulate 50" gives Runs 50 and Session 0, and "--session 10" gives Runs 1 and Session
        // 10. Session 0 can only mean "not given", since Parse refuses it as a value. Nothing but
        // these settings is passed on, so --seed, --data-dir and the window options play no part
        // here.
        options.simulation.Runs = options.simulate.value_or(1);
        options.simulation.Session = options.session.value_or(0);
        options.simulation.Profession = options.profession;
        options.simulation.Level = options.level;
        return Runtime::Simulation::SimulationCommand::Run(options.simulation);
    }
    // The clock counts whole seconds, so two starts within the same second get the same seed.
    const std::uint64_t seed = options.seed ? *options.seed : static_cast<std::uint64_t>(time(nullptr));
    // The random source takes all 64 bits, but RequestSeed below takes an int and gets only seeds
    // from 1 to 2147483647. With --seed 3000000000 the source is seeded and no seed is requested
    // for the run.
    Engine::Random::Seed(seed);

    auto dataDir = options.dataDir ? *options.dataDir : Engine::DataFolder::Default();
    // A store that does not open is logged and the game goes on.
    if (!Engine::Prefs::Open(dataDir))
        Engine::Debug::LogError("Saved data cannot be kept in " + dataDir.string());
    // The first run plays the seed given, as a replay from the history would.
    if (options.seed && *options.seed > 0 && *options.seed <= static_cast<std::uint64_t>(INT_MAX))
        Runtime::GameLogic::Managers::RunHistoryManager::Instance().RequestSeed(
            static_cast<int>(*options.seed));

    int status = 0;
    {
        // The inner block ends the world before Prefs::Close, so objects that use the store while
        // being torn down still find it open. Locals go in reverse order, which means the back end
        // is destroyed before the world. Keep both inside the block.
        Engine::World world;
        auto first = Engine::Resources::LoadScene("Boot");
        if (!first) {
            std::fprintf(stderr, "The first scene cannot be loaded from %s\n",
                         Engine::Resources::Root().c_str());
            return 1;
        }
        first->Load();
        Engine::Ref<Runtime::AutoPlay::AutoPlayer> bot;
        if (options.autoplay) {
            auto& player = world.CreateObject("AutoPlayer").AddComponent<Runtime::AutoPlay::AutoPlayer>();
            // The bot gets the seed actually in use, including one taken from the clock.
            player.SetSettings({options.runs, options.level.value_or(0), options.profession.value_or(1),
                                options.autoplayStyle, seed});
            bot = Engine::Ref<Runtime::AutoPlay::AutoPlayer>(&player);
        }
        // Stays null when a window is wanted. The headless back end is made directly, while the
        // windowed one comes from a module loaded further down, and the null pointer is what tells
        // the two cases apart there.
        std::unique_ptr<Engine::IBackend> backend;
        Engine::SdlBackend::Options window;
        if (options.headless) {
            // Of the options a window takes, only --fast reaches the headless back end; taps,
            // pictures and frame counters are set in the other branch.
            backend = std::make_unique<Engine::HeadlessBackend>(options.fast);
        } else {
            if (const char* font = std::getenv("WAYFARER_FONT"))
                window.fontPath = font;
            // The comma joins two assignments into one statement, so both depend on the test.
            // Without --screenshot the window keeps its own defaults for the file and the frame.
            if (options.screenshot)
                window.screenshot = *options.screenshot, window.screenshotFrame = options.screenshotFrame;
            window.screenshotWhen = options.screenshotWhen;
            window.taps = options.taps;
            if (options.scriptWait > 0)
                window.scriptWaitFrames = options.scriptWait;
            window.software = options.software;
            window.fast = options.fast;
            window.frameStats = options.frameStats;
        }
        // Shared by Create and Open. When Create returns null the && skips Open, so the text
        // printed in the else branch comes from whichever step failed.
        std::string error;
        if (!backend)
            backend = Engine::WindowModule::Create(
                {executable / WINDOW_MODULE, executable / INSTALLED_MODULE_DIR / WINDOW_MODULE}, window, error);
        if (backend && backend->Open(error)) {
            Engine::MainLoop::Options loop;
            loop.maxFrames = options.frames;
            Engine::MainLoop::Run(world, *backend, loop);
            // The first cause sets the status and later ones keep it: a stalled bot with missing
            // pictures gives 3, and missing pictures with a failed script give 4.
            if (bot && bot->Stalled())
                status = 3;
            // The report is asked for even when the status is already 3, so the list of pictures
            // is not lost; without --check-pictures the && leaves it out.
            if (options.checkPictures && !backend->ReportMissingPictures())
                status = status ? status : 4;
            // An empty text means the script did not fail. Otherwise the message is printed even
            // if an earlier cause has already fixed the status.
            if (auto failure = backend->ScriptFailure(); !failure.empty()) {
                std::fprintf(stderr, "%s\n", failure.c_str());
                status = status ? status : 6;
            }
        } else {
            std::fprintf(stderr, "%s\n(run with --headless to play without a window)\n", error.c_str());
            status = 1;
        }
    }
    Engine::Prefs::Close();
    return status;
}
