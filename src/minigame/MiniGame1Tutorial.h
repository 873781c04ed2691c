#pragma once
// The first mini-game's tutorial; each step also opens "Canvas"/"TutorialHolder".

#include "minigame/TutorialSequencer.h"

namespace kerbside {

class MiniGame1Tutorial : public TutorialSequencer<MiniGame1Tutorial> {
public:
    static constexpr const char* FinishedKey = "MG1Tut";
    void beforeStep();
    static void describe(TypeBuilder<MiniGame1Tutorial>& t) { describeSequencer(t); }
};

} // namespace kerbside
