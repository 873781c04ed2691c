#include "app/game.h"

#include "app/game_components.h"
#include "platform/ads/offline_ads.h"
#include "platform/data/load_context.h"
#include "platform/data/parse_number.h"
#include "platform/data/scene_list_file.h"
#include "platform/headless/dumps.h"
#include "platform/headless/script_runner.h"
#include "platform/log/log.h"

#ifdef KERBSIDE_HAVE_DESKTOP
#include "platform/desktop/desktop.h"
#endif

#include <charconv>
#include <cstdlib>
#include <iostream>

namespace kerbside {

namespace {

bool asIndex(const std::string& s, int& out) {
    return parseNumber(s, out);
}

void fail(const std::string& message) {
    std::cerr << "kerbside: " << message << "\n";
}

// The dumps are written even after a failure: they show what the script saw. Ends the game
// on the way, so the store is dumped as the game leaves it.
int endWithDumps(GameSetup& game, const Options& options, int code) {
    std::string error;
    auto dump = [&](const DumpTarget& target, const nlohmann::ordered_json& json) {
        if (target.wanted && !writeDump(json, target.file, error)) {
            fail(error);
            if (code == ExitOk) code = ExitStartFailed;
        }
    };
    if (Scene* scene = game.running() ? game.world().scene() : nullptr) {
        if (options.dumpUi.wanted) dump(options.dumpUi, uiDump(*scene));
        if (options.dumpScene.wanted) dump(options.dumpScene, sceneDump(*scene));
    } else if (options.dumpUi.wanted || options.dumpScene.wanted) {
        dump(options.dumpUi, nlohmann::ordered_json::array());
        dump(options.dumpScene, nlohmann::ordered_json::array());
    }
    game.end();
    if (options.dumpStore.wanted && game.hasStore())
        dump(options.dumpStore, storeDump(game.store()));
    return code;
}

int runHeadless(GameSetup& game, const Options& options, const Script* script) {
    int code = ExitOk;
    {
        ScriptRunner runner(game, options.step);
        std::string error;
        if (script && !runner.run(*script, error)) {
            std::cerr << error << "\n"; // FILE:LINE: <line>: <why>, as compilers print
            code = ExitScriptFailed;
        }
        if (code == ExitOk && game.running()) {
            if (options.frames)
                runFrames(game.world(), options.step, *options.frames);
            else if (options.seconds)
                runFrames(game.world(), options.step, framesFor(*options.seconds, options.step));
            else if (!script)
                runFrames(game.world(), options.step, 1);
        }
    }
    return endWithDumps(game, options, code);
}

#ifdef KERBSIDE_HAVE_DESKTOP
// The window run: the script's lines between frames, then --frames or --seconds (or play
// until the window closes).
int runWindowed(GameSetup& game, const Options& options, const Script* script) {
    DesktopOptions o;
    o.frames = options.frames;
    o.seconds = options.seconds;
    o.screenshot = options.screenshot;
    // The benchmark asks for frame times through the environment, not the command line.
    if (const char* file = std::getenv("KERBSIDE_FRAME_TIMES")) o.frameTimes = file;

    int code = ExitOk;
    ScriptRunner runner(game, options.step);
    std::size_t next = 0;
    int owed = 0; // frames a script line asked for, still to run
    bool scriptDone = script == nullptr;
    auto hook = [&](World&) -> FrameStep {
        if (!game.running()) return {};
        while (!scriptDone && owed == 0) {
            std::string error;
            ScriptPause pause = runner.runUntilFrames(*script, next, owed, error);
            if (pause == ScriptPause::Failed) {
                std::cerr << error << "\n";
                code = ExitScriptFailed;
                return {game.running() ? &game.world() : nullptr, true, false};
            }
            if (!game.running()) return {}; // a restart that could not start
            if (pause == ScriptPause::End) scriptDone = true;
        }
        if (owed > 0) {
            --owed;
            return {&game.world(), false, true};
        }
        return {&game.world(), false, false};
    };
    int window = runWindow(game.world(), o, hook);
    if (window == 4) return endWithDumps(game, options, ExitStartFailed); // no window
    if (code == ExitOk && window != 0) code = ExitScriptFailed;           // the screenshot failed
    return endWithDumps(game, options, code);
}
#endif

} // namespace

GameSetup::GameSetup(const Options& options) : options_(options), storePath_(storeFile(options)) {
    registerGameComponents(registry_);
    assets_ = std::make_unique<Assets>(options.assetsDir.empty() ? Assets::defaultRoot()
                                                                 : options.assetsDir);
}

GameSetup::~GameSetup() {
    end();
}

int GameSetup::start(std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(assets_->root(), ec)) {
        error = "no game data folder at \"" + assets_->root().string() + "\"";
        return ExitStartFailed;
    }
    std::string why;
    store_ = Store::open(storePath_, &why);
    if (!store_) {
        error = "cannot open the save store \"" + storePath_.string() + "\": " + why;
        return ExitStoreRefused;
    }
    return startWorld(error);
}

int GameSetup::startWorld(std::string& error) {
    platform_ = std::make_unique<Platform>();
    // The start scene already plays for the window (the intro decodes its pictures).
    platform_->hasWindow = !options_.headless;
    platform_->ads = std::make_unique<OfflineAds>(*assets_);
    platform_->ads->setMode(options_.ads);
    world_ = std::make_unique<World>(*store_, registry_, *assets_, *platform_);
    try {
        loadSceneList(*assets_, world_->sceneList());
    } catch (const std::exception& e) {
        error = std::string("cannot read the scene list: ") + e.what();
        return ExitStartFailed;
    }
    const std::string& scene = options_.scene;
    int index = 0;
    bool loaded = scene.empty()           ? world_->loadSceneNow(0)
                  : asIndex(scene, index) ? world_->loadSceneNow(index)
                                          : world_->loadSceneNow(scene);
    if (!loaded) {
        error = (scene.empty() ? std::string("the start scene (build index 0)")
                               : "the start scene \"" + scene + "\"") +
                " did not load (see the log)";
        return ExitStartFailed;
    }
    return ExitOk;
}

void GameSetup::end() {
    world_.reset(); // ends the scene and flushes the store
    platform_.reset();
    if (store_) store_->flush();
}

bool GameSetup::restart(std::string& error) {
    end();
    store_.reset();
    std::string why;
    store_ = Store::open(storePath_, &why);
    if (!store_) {
        error = "cannot reopen the save store \"" + storePath_.string() + "\": " + why;
        return false;
    }
    logging::info("restarted on " + storePath_.string());
    return startWorld(error) == ExitOk;
}

int runGame(const std::vector<std::string>& args) {
    Options options;
    std::string error;
    if (!parseOptions(args, options, error)) {
        fail(error);
        return ExitBadOptions;
    }
    if (options.help) {
        std::cout << helpText();
        return ExitOk;
    }
    if (options.version) {
        std::cout << "kerbside " << KERBSIDE_VERSION << "\n";
        return ExitOk;
    }
#ifndef KERBSIDE_HAVE_DESKTOP
    if (!options.headless) {
        fail("this build has no window backend; run with --headless (see --help)");
        return ExitStartFailed;
    }
#endif
    if (!logging::openFile(logging::defaultFile()))
        logging::warning("cannot write the log file " + logging::defaultFile().string());

    // A bad script fails before anything starts.
    Script script;
    if (!options.script.empty() && !loadScript(options.script, script, error)) {
        std::cerr << error << "\n";
        return ExitScriptFailed;
    }

    GameSetup game(options);
    int code = game.start(error);
    if (code != ExitOk) {
        fail(error);
        return code;
    }
    if (options.headless)
        return runHeadless(game, options, options.script.empty() ? nullptr : &script);
#ifdef KERBSIDE_HAVE_DESKTOP
    return runWindowed(game, options, options.script.empty() ? nullptr : &script);
#else
    return ExitStartFailed; // refused above
#endif
}

} // namespace kerbside
