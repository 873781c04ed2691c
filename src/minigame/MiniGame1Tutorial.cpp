/*
 * Opens the tutorial holder before each step; NextAnimation calls it ahead of the sequence, which
 * still runs when the holder is missing.
 */
#include "minigame/MiniGame1Tutorial.h"

#include "platform/scene/scene.h"

namespace kerbside {

void MiniGame1Tutorial::beforeStep() {
    Object* canvas = scene().findByName("Canvas", true);
    Object* holder = canvas ? canvas->find("TutorialHolder") : nullptr;
    if (!holder) {
        logging::warning(canvas ? "MiniGame1Tutorial: \"Canvas\" has no \"TutorialHolder\""
                                : "MiniGame1Tutorial: no \"Canvas\" in the scene");
        return;
    }
    holder->setActive(true);
}

} // namespace kerbside
