#pragma once
// Holds the target frame rate when the player leaves the quality to the game (Auto). It reads
// each drawn frame's work time (the frame limiter's sleep left out):
//   - frames overrunning the target for about 2 s lower the render scale a step (two when
//     they take over twice the target), down to half, and then the level;
//   - frames well inside it for about 5 s undo the last lowering (or, with none to undo,
//     raise the scale and then the level).
// A setting that overran is tried again after the plain wait, then after twice the wait each
// time, and after three overruns never again in the run, so a machine on the edge settles instead
// of flipping. Plain arithmetic on the times it is given: the desktop feeds it, tests feed it
// series.

#include <map>
#include <vector>

namespace kerbside {

class QualityGovernor {
public:
    struct Setting {
        int level = 1;      // 0 Low, 1 Medium, 2 High
        float scale = 1.0f; // share of the chosen rendering size
        bool operator==(const Setting&) const = default;
    };
    static constexpr float scales[] = {1.0f, 0.8f, 0.65f, 0.5f};
    static constexpr float lowerAfterSeconds = 2.0f;
    static constexpr float raiseAfterSeconds = 5.0f;

    QualityGovernor(); // Medium at the full chosen size
    explicit QualityGovernor(Setting start);

    // One drawn frame: its work in milliseconds, its whole length in seconds (what passes
    // on the clock) and the target rate. Returns whether the setting changed.
    bool frame(float workMs, float frameSeconds, int targetFps);
    // A scene load or a new choice: the next second of frames says nothing of the setting.
    void settle();
    Setting setting() const { return setting_; }

private:
    static int scaleIndex(float scale);
    int failures(const Setting& s) const;
    bool lower();
    bool raise();
    void changeTo(const Setting& s);

    Setting setting_;
    std::vector<Setting> lowered_;                // settings left by lowering, newest last
    std::map<std::pair<int, int>, int> failures_; // overruns by level and scale index
    float smoothedMs_ = -1.0f;
    float budgetMs_ = 1000.0f / 60.0f;
    float settleFor_ = 1.0f;
    float overrunFor_ = 0.0f;
    float insideFor_ = 0.0f;
};

} // namespace kerbside
