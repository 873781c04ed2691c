/*
 * Writes the label's English text, or its translation when a language component is alive, into the
 * Text on the same object. The Text is looked up once at creation and rewritten on enabling and on
 * each frame, so a language change shows without any notification.
 */
#include "settings/Say.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "settings/GameLanguage.h"

namespace kerbside {

void Say::describe(TypeBuilder<Say>& t) {
    t.field("defaultText", &Say::defaultText);
}

void Say::onCreate() {
    currentText = object().get<Text>();
    if (!currentText)
        logging::warning(object().path() + ": Say has no Text on its object; the label \"" +
                         defaultText + "\" is left alone");
}

void Say::refresh(bool frame) {
    Text* label = currentText.get();
    if (!label) return;
    if (const GameLanguage* language = GameLanguage::gl.get()) {
        label->text = language->Say(defaultText);
        return;
    }
    label->text = defaultText;
    // During enabling the language component may not have been created yet, so its absence is
    // reported only from a frame.
    if (!frame) return;
    LanguageNotice& notice = scene().system<LanguageNotice>();
    if (!notice.told) {
        notice.told = true;
        logging::warning("scene \"" + scene().name() +
                         "\" has no GameLanguage: its labels show their English text");
    }
}

} // namespace kerbside
