#include "app/game.h"

#include "app/game_components.h"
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
#include <iostream>

namespace kerbside {

namespace {

bool asIndex(const std::string& s, int& out) {
    return parseNumber(s, out);
}

void fail(const std::string& message) {
    std::cerr << "kerbside: " << message << "\n";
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
    // The dumps are written even after a failure: they show what the script saw.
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
    // The store is dumped as the game leaves it: after the scene's last words are saved.
    game.end();
    if (options.dumpStore.wanted && game.hasStore())
        dump(options.dumpStore, storeDump(game.store()));
    return code;
}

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
    if (!options.script.empty() && !options.headless) {
        fail("--script runs headless; add --headless");
        return ExitBadOptions;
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
    return runDesktop(game, options);
#else
    return ExitStartFailed; // refused above
#endif
}

} // namespace kerbside
