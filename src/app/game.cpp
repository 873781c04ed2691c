#include "app/game.h"

#include "app/game_components.h"
#include "platform/ads/offline_ads.h"
#include "platform/data/load_context.h"
#include "platform/data/parse_number.h"
#include "platform/data/scene_list_file.h"
#include "platform/data/type_listing.h"
#include "platform/device/system_language.h"
#include "platform/headless/dumps.h"
#include "platform/headless/script_runner.h"
#include "platform/log/log.h"

#ifdef KERBSIDE_HAVE_DESKTOP
#include "platform/desktop/desktop.h"
#endif

#include <nlohmann/json.hpp>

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
        if (options.dumpUi.wanted) {
            auto ui = uiDump(*scene);
            for (auto& notice : noticesDump(game.platform().notices))
                ui.push_back(std::move(notice));
            dump(options.dumpUi, ui);
        }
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
// `startCode` (and `error`) say how the world's start went: it starts while the window opens.
int runWindowed(GameSetup& game, const Options& options, const Script* script, int& startCode,
                std::string& startError) {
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
    auto startWorld = [&]() -> World* {
        startCode = game.startWorld(startError);
        return startCode == ExitOk ? &game.world() : nullptr;
    };
    int window = runWindow(game.store(), startWorld, o, hook);
    if (startCode != ExitOk) return startCode;                            // told by the caller
    if (window == 4) return endWithDumps(game, options, ExitStartFailed); // no window
    if (code == ExitOk && window != 0) code = ExitScriptFailed;           // the screenshot failed
    return endWithDumps(game, options, code);
}
#endif

// The game has ended and made its last try at saving: what it could not write is lost now,
// and the run must not look like one that went well.
int unsavedAtExit(GameSetup& game, int code) {
    if (!game.hasStore() || !game.store().hasUnsavedChanges()) return code;
    Store& store = game.store();
    fail("your last changes could not be saved to \"" + store.filePath().string() + "\" (" +
         std::to_string(store.unsavedCount()) + " changed keys): " + store.saveError());
    return code == ExitOk ? ExitUnsaved : code;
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
    int code = openStore(error);
    return code == ExitOk ? startWorld(error) : code;
}

int GameSetup::openStore(std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(assets_->root(), ec)) {
        error = "no game data folder at \"" + assets_->root().string() +
                "\" (name one with --assets DIR or KERBSIDE_ASSETS)";
        return ExitStartFailed;
    }
    logging::info("game data from " + assets_->root().string());
    std::string why;
    if (storePath_.has_parent_path())
        std::filesystem::create_directories(storePath_.parent_path(), ec);
    if (ec) {
        error = "cannot open the save store: cannot create the save folder \"" +
                storePath_.parent_path().string() + "\": " + ec.message();
        return ExitStoreRefused;
    }
    lock_ = SaveLock::acquire(storePath_, why);
    if (!lock_) {
        error = "cannot open the save store: " + why;
        return ExitStoreRefused;
    }
    store_ = Store::open(storePath_, &why);
    if (!store_) {
        error = "cannot open the save store \"" + storePath_.string() + "\": " + why;
        return ExitStoreRefused;
    }
    return ExitOk;
}

int GameSetup::startWorld(std::string& error) {
    platform_ = std::make_unique<Platform>();
    // What the game writes besides the save (the mini-game's record image) sits beside it.
    std::error_code absoluteError;
    std::filesystem::path dataFolder =
        std::filesystem::absolute(storePath_.parent_path(), absoluteError);
    platform_->device->setPersistentDataPath(absoluteError ? storePath_.parent_path() : dataFolder);
    DisplaySize display = options_.display.value_or(DisplaySize{});
    platform_->device->setScreen({display.width, display.height});
    // Headless, the interface is laid out on that display; the window sets its own size.
    platform_->input.setScreenSize(glm::vec2(display.width, display.height));
    if (!options_.systemLanguage.empty())
        platform_->device->setSystemLanguage(options_.systemLanguage);
    // The start scene already plays for the window (the intro decodes its pictures).
    platform_->hasWindow = !options_.headless;
    platform_->ads = std::make_unique<OfflineAds>(*assets_);
    platform_->ads->setMode(options_.ads);
    tellSetAsideSave();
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

// A save that was damaged and moved aside is told on the first screen, once; the player
// closes it, and a restart does not bring it back.
void GameSetup::tellSetAsideSave() {
    const std::filesystem::path& aside = store_->setAsideFile();
    if (aside.empty() || aside == setAsideTold_) return;
    setAsideTold_ = aside;
    platform_->notices.show({"save-set-aside",
                             "Your save file was damaged, so a new game has started. The damaged "
                             "file is kept:",
                             aside.string(), true});
}

void GameSetup::end() {
    world_.reset(); // ends the scene and flushes the store
    platform_.reset();
    if (store_) store_->flush();
}

bool GameSetup::restart(std::string& error) {
    end();
    // Reopening would drop what memory holds and the file lacks.
    if (store_ && store_->hasUnsavedChanges()) {
        error = "cannot restart: changes could not be saved to \"" + storePath_.string() +
                "\": " + store_->saveError();
        return false;
    }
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
    if (options.listComponents) {
        ComponentRegistry registry;
        registerGameComponents(registry);
        std::cout << listComponents(registry);
        return ExitOk;
    }
#ifndef KERBSIDE_HAVE_DESKTOP
    if (!options.headless) {
        fail("this build has no window backend; run with --headless (see --help)");
        return ExitStartFailed;
    }
#endif
    if (std::string why; !logging::openFile(logging::defaultFile(), 1 << 20, &why))
        logging::warning("cannot write the log file \"" + logging::defaultFile().string() +
                         "\": " + why);

    // A bad script fails before anything starts.
    Script script;
    bool notAScript = false;
    if (!options.script.empty() && !loadScript(options.script, script, error, &notAScript)) {
        std::cerr << error << "\n";
        return notAScript ? ExitBadOptions : ExitScriptFailed;
    }

    // The device the first scene already sees: the desktop's display and language in the
    // window, the command line's or the environment's headless.
    std::string desktopLanguage;
#ifdef KERBSIDE_HAVE_DESKTOP
    DesktopInfo desktop;
    if (!options.headless && probeDesktop(desktop)) {
        if (desktop.displayWidth > 0)
            options.display = {desktop.displayWidth, desktop.displayHeight};
        desktopLanguage = desktop.language;
    }
#endif
    if (options.systemLanguage.empty())
        options.systemLanguage =
            desktopLanguage.empty() ? systemLanguageFromEnvironment() : desktopLanguage;

    GameSetup game(options);
    // The window's world starts while the window opens (runWindowed).
#ifdef KERBSIDE_HAVE_DESKTOP
    const bool windowed = !options.headless;
#else
    const bool windowed = false;
#endif
    int code = windowed ? game.openStore(error) : game.start(error);
    const Script* scriptToRun = options.script.empty() ? nullptr : &script;
#ifdef KERBSIDE_HAVE_DESKTOP
    int windowCode = ExitOk;
    if (code == ExitOk && windowed) {
        int startCode = ExitOk;
        windowCode = runWindowed(game, options, scriptToRun, startCode, error);
        code = startCode;
    }
#endif
    if (code != ExitOk) {
        fail(error);
#ifdef KERBSIDE_HAVE_DESKTOP
        // A player who started the game from a menu never sees standard error. A run that
        // plays a script or a set number of frames has nobody to close a box: it would wait
        // for ever.
        const bool unattended = scriptToRun || options.frames || options.seconds;
        if (windowed && !unattended) showErrorBox("Kerbside can't start", error);
#endif
        return code;
    }
#ifdef KERBSIDE_HAVE_DESKTOP
    code = windowed ? windowCode : runHeadless(game, options, scriptToRun);
#else
    code = runHeadless(game, options, scriptToRun);
#endif
    return unsavedAtExit(game, code);
}

} // namespace kerbside
