#pragma once
// Runs one parking level: the optional countdown timer held as minutes and seconds, the
// spot's two parked flags, the four-second hold the car must survive inside the spot, and
// the end of the level: a win that pays, records the best remaining time and unlocks the
// next level, or a loss when the time runs out. Its object carries the tag "Manager".

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/sequence.h"

#include <glm/glm.hpp>
#include <string>

namespace kerbside {

class Object;
class Text;
class MeshRenderer;
class AudioSource;

class LevelManager : public Component {
public:
    bool _Front = false;
    bool _Back = false;
    Ref<Object> winMenu;
    Ref<Object> LoseMenu;
    Ref<Object> TimerCountMen;
    Ref<Object> Controller;
    Ref<Object> dashboardPanel;
    Ref<Object> optionsPanel;
    bool is_Win = false;
    bool winned = false;
    bool Skor = false;
    bool canLoadinnn = true;
    float End_Time = 0.0f;
    Ref<Text> CountDownText;
    Ref<Text> moneytext;
    Ref<MeshRenderer> ParkMeshRender;
    Ref<Object> ArrowGizmo;
    Ref<AudioSource> AlarmSound;
    bool timeLimit = false;
    Ref<Object> TimeDownMenu;
    Ref<Text> currentTime;
    glm::vec4 CarOutSideColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 CarinSideColor{0.0f, 1.0f, 0.0f, 1.0f};
    Ref<Text> _text;
    float saniye = 59.0f;
    float dakika = 0.0f;

    // One step of the running timer.
    void TimeDown();
    // Ends the level as lost by time.
    void TimeFailed();
    // The remaining time as "MM:SS".
    std::string ReadCurrentTime() const;
    // Waits four seconds of game time, then wins if the car is still fully inside.
    Sequence CheckTimeToFinisheD();

    // The reward for winning with the current remaining time.
    int reward() const;
    // Whether the finishing check is waiting.
    bool finishingCheckPending() const { return checkPending_; }
    // True once the level was lost by time.
    bool stopped() const { return stopped_; }

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<LevelManager>& t);

private:
    void win();
    void cancelFinishingCheck();
    void setMarkingColor(const glm::vec4& color);
    float now() const;
    // Hides the hold countdown, the driving panels and the timer at the end of a level.
    void hideDrivingPanels();

    SequenceId check_ = 0;
    bool checkPending_ = false;
    bool stopped_ = false;
};

} // namespace kerbside
