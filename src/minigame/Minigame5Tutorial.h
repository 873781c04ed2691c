#pragma once
// The other mini-game's tutorial; it opens with the "Tut1MG5" animation, finished or not.

#include "minigame/TutorialSequencer.h"

namespace kerbside {

class Minigame5Tutorial : public TutorialSequencer<Minigame5Tutorial> {
public:
    static constexpr const char* FinishedKey = "MG5Tut";
    void afterCreate() {
        if (Animator* a = animator()) a->Play("Tut1MG5");
    }
    static void describe(TypeBuilder<Minigame5Tutorial>& t) { describeSequencer(t); }
};

} // namespace kerbside
