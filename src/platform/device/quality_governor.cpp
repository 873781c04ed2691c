#include "platform/device/quality_governor.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kerbside {

namespace {
constexpr int scaleCount = int(std::size(QualityGovernor::scales));
constexpr int highest = 2;
// A frame counts as over the target a little past it (timer noise), and as well inside it
// with room for the next step up.
constexpr float overrunShare = 1.05f;
constexpr float insideShare = 0.7f;
constexpr float settleSeconds = 0.5f;
// Frames this far over the target skip a scale step, so a first start settles within 10 s.
constexpr float farOverShare = 2.0f;
constexpr int failuresBarred = 3;
// The smoothing's time constant: a hitch of one frame moves nothing.
constexpr float smoothingSeconds = 0.25f;
} // namespace

QualityGovernor::QualityGovernor() : QualityGovernor(Setting{}) {}

QualityGovernor::QualityGovernor(Setting start) : setting_(start) {
    setting_.level = std::clamp(setting_.level, 0, highest);
    setting_.scale = scales[scaleIndex(setting_.scale)];
    settle();
}

int QualityGovernor::scaleIndex(float scale) {
    int best = 0;
    for (int i = 1; i < scaleCount; ++i)
        if (std::abs(scales[i] - scale) < std::abs(scales[best] - scale)) best = i;
    return best;
}

int QualityGovernor::failures(const Setting& s) const {
    auto it = failures_.find({s.level, scaleIndex(s.scale)});
    return it == failures_.end() ? 0 : it->second;
}

void QualityGovernor::settle() {
    settleFor_ = settleSeconds;
    smoothedMs_ = -1.0f;
    overrunFor_ = insideFor_ = 0.0f;
}

void QualityGovernor::changeTo(const Setting& s) {
    setting_ = s;
    settle();
}

bool QualityGovernor::lower() {
    int i = scaleIndex(setting_.scale);
    failures_[{setting_.level, i}]++;
    Setting next = setting_;
    int skip = smoothedMs_ > budgetMs_ * farOverShare ? 2 : 1;
    if (i + 1 < scaleCount)
        next.scale = scales[std::min(i + skip, scaleCount - 1)];
    else if (setting_.level > 0)
        --next.level;
    else
        return false; // the floor: nothing cheaper to offer
    lowered_.push_back(setting_);
    changeTo(next);
    return true;
}

bool QualityGovernor::raise() {
    Setting next = setting_;
    bool undo = !lowered_.empty();
    if (undo) {
        next = lowered_.back();
    } else {
        int i = scaleIndex(setting_.scale);
        if (i > 0)
            next.scale = scales[i - 1];
        else if (setting_.level < highest)
            ++next.level;
        else
            return false;
    }
    int failed = failures(next);
    if (failed >= failuresBarred) return false;
    // The first retry waits the plain time, each later one twice as long.
    if (insideFor_ < raiseAfterSeconds * float(1 << std::max(0, failed - 1))) return false;
    if (undo) lowered_.pop_back();
    changeTo(next);
    return true;
}

bool QualityGovernor::frame(float workMs, float frameSeconds, int targetFps) {
    if (!std::isfinite(workMs) || workMs < 0.0f || !std::isfinite(frameSeconds)) return false;
    float seconds = std::clamp(frameSeconds, 0.0f, 0.5f);
    if (settleFor_ > 0.0f) {
        settleFor_ -= seconds;
        return false;
    }
    budgetMs_ = 1000.0f / float(targetFps > 0 ? targetFps : 60);
    if (smoothedMs_ < 0.0f)
        smoothedMs_ = workMs;
    else
        smoothedMs_ += (workMs - smoothedMs_) * std::min(1.0f, seconds / smoothingSeconds);

    if (smoothedMs_ > budgetMs_ * overrunShare) {
        overrunFor_ += seconds;
        insideFor_ = 0.0f;
    } else if (smoothedMs_ < budgetMs_ * insideShare) {
        insideFor_ += seconds;
        overrunFor_ = 0.0f;
    } else {
        overrunFor_ = insideFor_ = 0.0f;
    }
    if (overrunFor_ >= lowerAfterSeconds) {
        overrunFor_ = 0.0f;
        return lower();
    }
    return insideFor_ >= raiseAfterSeconds && raise();
}

} // namespace kerbside
