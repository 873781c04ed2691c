#pragma once
// The mini-game's message bus: the run controller broadcasts, the screens and the obstacle
// set listen. One per scene (scene.system<kx_EventBus>()).

#include "platform/scene/scene_system.h"

#include <functional>
#include <map>

namespace kerbside {

struct kx_Message {
    enum Kind { RunStarted, PointChanged, NewHighScore, PauseChanged, RunFailed };
    Kind kind = RunStarted;
    int point = 0;       // PointChanged: the new score
    bool paused = false; // PauseChanged: the new state
};

class Scene;

class kx_EventBus : public SceneSystem {
public:
    explicit kx_EventBus(Scene&) {}
    using Listener = std::function<void(const kx_Message&)>;
    int listen(Listener l) {
        listeners_[++next_] = std::move(l);
        return next_;
    }
    void stopListening(int id) { listeners_.erase(id); }
    void broadcast(const kx_Message& m) {
        // A listener may add or remove listeners: walk a copy.
        auto copy = listeners_;
        for (auto& [id, l] : copy)
            if (listeners_.count(id)) l(m);
    }

private:
    std::map<int, Listener> listeners_;
    int next_ = 0;
};

} // namespace kerbside
