/*
 * Asks the current language object for one fixed text each frame, logging the text itself when
 * there is none.
 */
#include "settings/Test.h"

#include "platform/log/log.h"
#include "settings/GameLanguage.h"

namespace kerbside {

void Test::onFrame() {
    static const std::string word = "Some word.";
    const GameLanguage* language = GameLanguage::gl.get();
    logging::info(language ? language->Say(word) : word);
}

} // namespace kerbside
