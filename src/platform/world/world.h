#pragma once
// The running game: the clock, the store, the scene list and the loaded scene, the
// component registry, the assets and the platform services of the backend in use.
//
// One frame (World::frame):
//   wall clock and ads (a full-screen ad up: nothing else runs) -> ad notifications
//   -> pending starts -> physics steps due (0..n) with their contacts -> onFrame -> sequences
//   -> onLateFrame -> draw (backend) -> end-of-frame sequences -> destroyed objects freed
//   -> store commit -> scene change requested during the frame

#include "platform/scene/scene.h"
#include "platform/scene/scene_list.h"
#include "platform/scene/time.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kerbside {

class Store;
class ComponentRegistry;
class Assets;
struct Platform;

// A background scene load. Progress runs 0 to 0.9 while loading and is 1 once done; the
// new scene replaces the old one at the frame boundary after that.
struct SceneLoad {
    int index = -1;
    float progress = 0.0f;
    bool isDone = false;
    float elapsed = 0.0f; // real seconds since it began
    int frames = 0;
    // Done but not loaded: the old scene stays and `error` says why. Whoever showed a
    // loading screen for it hides it again.
    bool failed = false;
    std::string error;
};

class World {
public:
    World(Store& store, ComponentRegistry& registry, Assets& assets, Platform& platform);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Store& store() const { return store_; }
    ComponentRegistry& registry() const { return registry_; }
    Assets& assets() const { return assets_; }
    Platform& platform() const { return platform_; }
    SceneList& sceneList() { return sceneList_; }
    const SceneList& sceneList() const { return sceneList_; }

    Scene* scene() const { return scene_.get(); }

    // Loads at once, replacing the current scene (used before the loop and by tests).
    // Returns false, with a log line, when the name or index is not in the list or the file
    // is bad; the current scene stays.
    bool loadSceneNow(std::string_view name);
    bool loadSceneNow(int index);
    // Replaces the scene at the end of this frame.
    void loadScene(std::string_view name);
    void loadScene(int index);
    // Loads over a few frames; the returned progress is updated once per frame.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoad> loadSceneAsync(int index);
    // A scene built by hand (tests): becomes the current scene and starts.
    Scene& adoptScene(std::unique_ptr<Scene> scene);

    // One frame of `dt` real seconds. `draw` runs between late frame and end of frame.
    void frame(float dt, const std::function<void()>& draw = {});

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    // `error`, when given, receives why the scene did not load.
    bool replaceScene(int index, std::string* error = nullptr);
    // A scene change asked for during play failed: the player stays here and is told.
    void tellLoadFailed(int index, const std::string& error);
    // Keeps the notice that saves fail in step with the store.
    void tellSaveFault();
    void configureAudio();
    void finishFrame();
    // The device's quality level lives in the store under a key of the platform's own: read
    // back at start, written in the frame's transaction when it changed.
    void restoreDeviceSettings();
    void keepDeviceSettings();
    // A frame while a full-screen ad is up: only the wall clock, the ad and the drawing.
    bool holdForAd(float dt, const std::function<void()>& draw);

    Store& store_;
    ComponentRegistry& registry_;
    Assets& assets_;
    Platform& platform_;
    Time time_;
    SceneList sceneList_;
    std::unique_ptr<Scene> scene_;
    int requestedScene_ = -1;
    std::shared_ptr<SceneLoad> asyncLoad_;
    double physicsAccumulator_ = 0.0;
    bool quitRequested_ = false;
    bool audioHeldForAd_ = false;
    bool audioPausedBeforeAd_ = false;
    int storedQuality_ = -1;
};

} // namespace kerbside
