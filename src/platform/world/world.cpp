/*
 * Runs the game's frame and owns the current scene. Each frame passes from input and time through
 * physics, scene updates and drawing to the store's commit, and only then may a requested scene
 * replace the old one. Loading by request or in the background just records what is wanted, and
 * finishFrame carries it out; loadSceneNow and adoptScene act during the call. Trouble with saving
 * or loading becomes a notice for the player, and the current scene keeps running when another
 * cannot be built.
 */
#include "platform/world/world.h"

#include "platform/data/assets.h"
#include "platform/data/scene_builder.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/store/store.h"

#include <algorithm>

namespace kerbside {

namespace {
constexpr std::string_view sceneLoadNotice = "scene-load";
constexpr std::string_view saveNotice = "save";
// A background load takes at least this long in real time, so its progress is seen.
constexpr float minimumLoadSeconds = 0.3f;
constexpr std::string_view qualityKey = "Device_qualityLevel";
} // namespace

World::World(Store& store, ComponentRegistry& registry, Assets& assets, Platform& platform)
    : store_(store), registry_(registry), assets_(assets), platform_(platform) {
    configureAudio();
    platform_.bindings.load(store_);
    restoreDeviceSettings();
}

void World::restoreDeviceSettings() {
    if (store_.hasKey(qualityKey)) platform_.device->setQualityLevel(store_.getInt(qualityKey));
    // Unset, it stays unwritten until the player picks a level.
    storedQuality_ = platform_.device->qualityChoice();
}

// Runs each frame just before the store's commit, so a new choice goes out with that commit.
void World::keepDeviceSettings() {
    int quality = platform_.device->qualityChoice();
    if (quality == storedQuality_) return;
    store_.setInt(qualityKey, quality);
    storedQuality_ = quality;
}

// The master mixer's parameters and snapshots are data; without the file it keeps "volume".
void World::configureAudio() {
    if (!platform_.audio || assets_.resolve(AudioMixer::setupFile).empty()) return;
    std::string error;
    try {
        if (!platform_.audio->configure(assets_.json(AudioMixer::setupFile), error))
            logging::error(std::string(AudioMixer::setupFile) + ": " + error);
    } catch (const std::exception& e) {
        // A setup file that cannot be read or parsed is logged and does not stop the game from
        // starting.
        logging::error(e.what());
    }
}

World::~World() {
    // The scene may still write to the store while it shuts down, so the flush comes last.
    if (scene_) scene_->shutdown();
    scene_.reset();
    store_.flush();
}

// Replaces the scene before returning, so the old scene's objects are gone afterwards. Code
// running inside a scene has loadScene, which waits for the end of the frame.
bool World::loadSceneNow(std::string_view name) {
    auto index = sceneList_.indexOf(name);
    if (!index) {
        logging::error("no scene named \"" + std::string(name) + "\" in the scene list");
        return false;
    }
    return replaceScene(*index);
}

bool World::loadSceneNow(int index) {
    return replaceScene(index);
}

void World::loadScene(std::string_view name) {
    auto index = sceneList_.indexOf(name);
    if (!index) {
        logging::error("no scene named \"" + std::string(name) + "\" in the scene list");
        return;
    }
    // Only one request is kept: a later one in the same frame takes its place.
    requestedScene_ = *index;
}

void World::loadScene(int index) {
    if (!sceneList_.at(index)) {
        logging::error("no scene at build index " + std::to_string(index));
        return;
    }
    requestedScene_ = index;
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(std::string_view name) {
    auto index = sceneList_.indexOf(name);
    if (!index) {
        logging::error("no scene named \"" + std::string(name) + "\" in the scene list");
        return nullptr;
    }
    return loadSceneAsync(*index);
}

// The returned load is shared with the world. finishFrame updates its progress and sets isDone
// once the scene was replaced, the build failed or a plain request overtook it.
std::shared_ptr<SceneLoad> World::loadSceneAsync(int index) {
    if (!sceneList_.at(index)) {
        logging::error("no scene at build index " + std::to_string(index));
        return nullptr;
    }
    asyncLoad_ = std::make_shared<SceneLoad>();
    asyncLoad_->index = index;
    asyncLoad_->elapsed = 0.0f;
    return asyncLoad_;
}

// Takes over a scene that is already built. As in replaceScene, the old one is shut down before
// the new one starts.
Scene& World::adoptScene(std::unique_ptr<Scene> scene) {
    if (scene_) scene_->shutdown();
    scene_ = std::move(scene);
    scene_->start();
    return *scene_;
}

bool World::replaceScene(int index, std::string* error) {
    const SceneEntry* entry = sceneList_.at(index);
    if (!entry) {
        logging::error("no scene at build index " + std::to_string(index));
        if (error) *error = "no scene at build index " + std::to_string(index);
        return false;
    }
    std::unique_ptr<Scene> next;
    try {
        // The new scene is built while the old one is still whole, so an exception here leaves the
        // player where they were.
        next = buildScene(*this, entry->name, index, entry->file);
    } catch (const std::exception& e) {
        logging::error(std::string("cannot load scene \"") + entry->name + "\" from \"" +
                       entry->file + "\": " + e.what());
        if (error) *error = e.what();
        return false;
    }
    // Notifications queued for the old scene reach it before it ends.
    if (platform_.ads) platform_.ads->deliverNotifications();
    // The old scene ends before the new one starts, so what it stores on the way out is
    // there for the new scene's first phase.
    if (scene_) scene_->shutdown();
    scene_.reset();
    store_.commitFrame();
    scene_ = std::move(next);
    // Time left over from the old scene must not cause a physics step in the new one.
    physicsAccumulator_ = 0.0;
    // A notice about an earlier failed load no longer applies once a scene has loaded.
    platform_.notices.clear(sceneLoadNotice);
    scene_->start();
    return true;
}

// Shown for as long as commits fail, gone with the first that lands.
void World::tellSaveFault() {
    SaveFault fault = store_.saveFault();
    if (fault == SaveFault::None) {
        if (!platform_.notices.all().empty()) platform_.notices.clear(saveNotice);
        return;
    }
    const char* title =
        fault == SaveFault::DiskFull
            ? "Your progress can't be saved: the disk is full. It is kept and will be saved "
              "when there is space."
        : fault == SaveFault::ReadOnly
            ? "Your progress can't be saved: the save folder is read-only. It is kept and will "
              "be saved when the folder can be written."
            : "Your progress can't be saved. It is kept and will be saved as soon as the save "
              "file can be written.";
    const Notice* shown = platform_.notices.find(saveNotice);
    std::string detail = store_.filePath().string() + ": " + store_.saveError();
    // This runs every frame, so an unchanged notice is left alone and is not shown anew each time.
    if (shown && shown->title == title && shown->detail == detail) return;
    platform_.notices.show({std::string(saveNotice), title, detail, false});
}

// For a scene "Garage" in garage.json, the detail reads "Garage" (garage.json): reason, or just
// "Garage": reason when the reason already names the file. An index outside the list leaves the
// reason alone.
void World::tellLoadFailed(int index, const std::string& error) {
    const SceneEntry* entry = sceneList_.at(index);
    std::string detail = error;
    if (entry) // the reason names the file when it came from reading it
        detail =
            "\"" + entry->name + "\"" +
            (error.find(entry->file) == std::string::npos ? " (" + entry->file + "): " : ": ") +
            error;
    if (scene_) detail += "\nYou are still in \"" + scene_->name() + "\".";
    platform_.notices.show(
        {std::string(sceneLoadNotice), "This scene could not be loaded.", detail, true});
}

// As on a phone, a full-screen ad stops the game beneath: no frames, physics or game time,
// its sound paused; the wall clock and the ad's countdown run on.
bool World::holdForAd(float dt, const std::function<void()>& draw) {
    if (platform_.device) platform_.device->advanceWallClock(dt);
    AdService* ads = platform_.ads.get();
    if (!ads) return false;
    ads->update(platform_.device ? platform_.device->wallClock() : WallTime{});
    bool up = ads->fullScreenUp();
    // Acts only when an ad appears or goes. The pause state from before the ad is remembered, so
    // sound that was already paused stays paused afterwards.
    if (up != audioHeldForAd_ && platform_.audio) {
        if (up) audioPausedBeforeAd_ = platform_.audio->paused();
        platform_.audio->setPaused(up || audioPausedBeforeAd_);
    }
    audioHeldForAd_ = up;
    if (!up) return false;
    if (draw) draw();
    // Input is still closed for this frame, but the store's commit and finishFrame are not
    // reached, so a background load makes no progress under an ad.
    platform_.input.endFrame();
    return true;
}

void World::frame(float dt, const std::function<void()>& draw) {
    if (dt < 0.0f) dt = 0.0f;
    if (holdForAd(dt, draw)) return;
    platform_.input.beginFrame(dt);
    if (platform_.ads) platform_.ads->deliverNotifications();
    time_.unscaledDeltaTime = dt;
    time_.realtime += dt;
    // Game time is capped first and scaled second. With dt 0.5, a maximum of 0.1 and a time scale
    // of 2, deltaTime is 0.2 while unscaledDeltaTime stays 0.5. A negative scale counts as 0, so
    // game time cannot run backwards.
    float scaled = std::min(dt, time_.maximumDeltaTime) * std::max(time_.timeScale, 0.0f);
    time_.deltaTime = scaled;
    time_.time += scaled;
    ++time_.frameCount;
    if (platform_.audio) platform_.audio->advance(dt);

    if (scene_) {
        scene_->runPendingStarts();
        physicsAccumulator_ += scaled;
        int steps = 0;
        // Physics runs in fixed steps and the remainder waits for the next frame: 0.05 s at a step
        // of 0.02 gives two steps and leaves about 0.01. A step of 0 would never use up the time,
        // hence the second condition.
        while (physicsAccumulator_ >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0.0f) {
            physicsAccumulator_ -= time_.fixedDeltaTime;
            // Ten steps may run in one frame; at the eleventh the remaining backlog is thrown
            // away.
            if (++steps > 10) { // never let one slow frame start a spiral
                physicsAccumulator_ = 0.0;
                break;
            }
            // During a step deltaTime holds the fixed step, so code called from physics reads the
            // right value; the frame's own is put back afterwards.
            float frameDelta = time_.deltaTime;
            time_.deltaTime = time_.fixedDeltaTime;
            scene_->physicsStep(time_.fixedDeltaTime);
            time_.deltaTime = frameDelta;
        }
        scene_->frame();
        scene_->resumeSequences();
        scene_->lateFrame();
    }
    if (draw) draw();
    if (scene_) {
        scene_->endOfFrame();
        // Destroyed objects are freed only after the updates, the drawing and the end-of-frame
        // work that may still refer to them.
        scene_->freeDestroyed();
    }
    platform_.input.endFrame();
    keepDeviceSettings();
    store_.commitFrame();
    // Comes after the commit so that it reports that commit's result.
    tellSaveFault();
    // A scene change comes last, when no code of the old scene is running any more.
    finishFrame();
}

void World::finishFrame() {
    if (asyncLoad_) {
        asyncLoad_->elapsed += time_.unscaledDeltaTime;
        ++asyncLoad_->frames;
        float share = std::min(asyncLoad_->elapsed / minimumLoadSeconds, 1.0f);
        // Progress stops at 0.9 until the scene is really in place: 0.15 s of the 0.3 give 0.45,
        // and only success sets 1.0.
        asyncLoad_->progress = 0.9f * share;
        if (share >= 1.0f && asyncLoad_->frames >= 2) {
            // Both pending requests are cleared before the scene is replaced, because the new
            // scene may ask for another load as it starts. Clearing them afterwards would lose
            // that request; this way it waits for the next finishFrame.
            auto load = asyncLoad_;
            asyncLoad_.reset();
            requestedScene_ = -1;
            if (replaceScene(load->index, &load->error)) {
                load->progress = 1.0f;
            } else {
                load->failed = true;
                tellLoadFailed(load->index, load->error);
            }
            // Set after the result, so whoever sees isDone also finds progress, failed and error
            // settled.
            load->isDone = true;
            return;
        }
    }
    // A plain request does not wait for a background load that is still running; it wins and ends
    // that load as failed.
    if (requestedScene_ >= 0) {
        int index = requestedScene_;
        requestedScene_ = -1;
        if (asyncLoad_) { // overtaken: whoever waits on it must not wait for ever
            asyncLoad_->failed = asyncLoad_->isDone = true;
            asyncLoad_->error = "another scene was loaded first";
            asyncLoad_.reset();
        }
        std::string error;
        if (!replaceScene(index, &error)) tellLoadFailed(index, error);
    }
}

} // namespace kerbside
