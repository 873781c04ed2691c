#pragma once
// The start and the end of a race around the checkpoints: a 3-2-1-GO countdown while every
// car waits on the grid (the player's controls and the computer drivers held), then the race
// time and, on a circuit, the player's lap ("LAP 1/2") on screen, and an arrow over the car
// pointing at the player's next gate. When the result panel shows, the clock stops and the
// panel gets the time.
//
// The race is over for the player when the player is: a computer car may reach the last gate
// first, so the clock shows the result panel once the player has passed every gate (or
// whatever shows the panel does). The panel then gives the player's finishing place, one behind
// each computer car that had driven its route to the finish first, in the standings label's own
// form.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/id_table.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

namespace kerbside {

class AudioClip;
class AudioSource;
class CarRecovery;
class Object;
class RaceDriver;
class Text;

class RaceClock : public Component {
public:
    Ref<Text> countdownText;   // "3", "2", "1", "GO!"
    Ref<Text> timeText;        // the race time while racing
    Ref<Text> lapText;         // "LAP 1/2"; unset in a sprint
    Ref<Text> resultTimeText;  // the time on the result panel
    Ref<Object> resultPanel;   // the race is over once this shows
    Ref<Object> gates;         // the checkpoints, in driving order
    Ref<Object> arrow;         // kept over the player's car, turned to the player's next gate
    Ref<CarRecovery> recovery; // counts the gates the player passed, for the lap
    Ref<AudioSource> beep;     // one beep a count, plays its clip
    float countdownSeconds = 3.0f;
    int laps = 1;
    int gatesPerLap = 0; // 0: no lap label
    float arrowHeight = 2.1f;
    // Metres along the computer cars' route to the finish line (the last gate); 0 leaves the
    // place on the result panel as the standings label last read.
    float finishDistance = 0.0f;

    float raceTime() const { return raceTime_; }
    bool started() const { return started_; }
    int lap() const;
    int computerCarsFinished() const { return static_cast<int>(finishers_.size()); }

    void onStart() override;
    void onFrame() override;

    // m:ss.cc
    static std::string formatTime(float seconds);

    static void describe(TypeBuilder<RaceClock>& t);

private:
    void hold(bool waiting);
    void pointArrow();
    void countFinishers();
    bool playerPassedEveryGate() const;
    void writePlace();

    float countdownLeft_ = 0.0f;
    int shownCount_ = -1;
    float raceTime_ = 0.0f;
    float goShownFor_ = 0.0f;
    bool started_ = false;
    bool finished_ = false;
    std::vector<Ref<RaceDriver>> drivers_;
    std::vector<Id> finishers_; // computer cars over the line, in the order they crossed
};

} // namespace kerbside
