#pragma once
// Plays named clips on its object: a clip scales the object and fades its Image from one
// value to another over its length. A "show" flag picks between the show and hide clips,
// so a panel animates open and closed from one switch.
//
//   {"type": "Animator", "unscaledTime": true, "showClip": "open", "hideClip": "close",
//    "clips": [{"name": "open", "length": 0.3, "scaleFrom": [0.6, 0.6, 1]}]}

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/animator_clip.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace kerbside {

class Animator : public Component {
public:
    std::vector<AnimatorClip> clips;
    std::string showClip = "show";
    std::string hideClip = "hide";
    // Runs on real time, so a pause panel animates while the game is frozen.
    bool unscaledTime = false;

    // Starts the clip from its beginning; an unknown name is logged and changes nothing.
    // Returns whether it started.
    bool Play(const std::string& name);
    // Sets a flag; "show" also plays the show or hide clip.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    const std::string& currentClip() const { return current_; }
    int playCount() const { return plays_; }
    // 0 at the start of the current clip, 1 once it has finished (and with none playing).
    float normalizedTime() const;
    bool isPlaying() const { return playing_; }

    void onFrame() override;
    static void describe(TypeBuilder<Animator>& t);

private:
    const AnimatorClip* find(const std::string& name) const;
    void apply(float t);

    std::string current_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
    int plays_ = 0;
    std::vector<std::pair<std::string, bool>> flags_;
};

} // namespace kerbside
