#pragma once
// Wins or loses an off-road level: the player's car must reach this trigger (the finish
// line) before the time runs out. Either way the car is held still and the off-road result
// panel shows, the win panel with the time the level took; the panels' buttons belong to
// LevelSaveSystem.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

namespace kerbside {

class Object;
class Text;

class OffroadFinish : public Component {
public:
    float timeLimit = 120.0f; // seconds; 0 or less means no limit
    Ref<Text> timerText;
    Ref<Text> resultTimeText; // the level's time on the win panel
    Ref<Object> winPanel;
    Ref<Object> losePanel;
    std::vector<Ref<Object>> drivingPanels; // hidden when the level ends

    float timeLeft() const { return timeLeft_; }
    float elapsed() const { return elapsed_; }
    bool finished() const { return finished_; }
    bool won() const { return won_; }

    // "MM:SS" of the remaining time.
    static std::string timeText(float seconds);

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<OffroadFinish>& t);

private:
    void finish(bool won);

    float timeLeft_ = 0.0f;
    float elapsed_ = 0.0f;
    bool finished_ = false;
    bool won_ = false;
};

} // namespace kerbside
