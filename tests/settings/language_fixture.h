#pragma once
// A scene with a language component, its two markers and a few labels, built before it starts
// so the component's first phase sees its fields set.

#include "platform/scene/object.h"
#include "platform/ui/text.h"
#include "settings/GameLanguage.h"
#include "settings/Say.h"
#include "support/test_world.h"

#include <string>
#include <vector>

namespace kerbside::test {

struct LanguageScene {
    TestWorld t;
    Object* en = nullptr;
    Object* tr = nullptr;
    GameLanguage* language = nullptr;
    std::vector<Text*> labels;

    explicit LanguageScene(const std::string& deviceLanguage = "English") {
        t.platform.device->setSystemLanguage(deviceLanguage);
    }

    // Starts the scene with a label for each text (and the language component unless told).
    void start(const std::vector<std::string>& texts = {}, bool withLanguage = true) {
        Scene& s = t.emptyScene();
        s.beginBuild();
        Object& root = s.createObject("Root");
        en = &s.createObject("SelectEN", &root);
        tr = &s.createObject("SelectTR", &root);
        if (withLanguage) {
            language = &s.createObject("Language", &root).add<GameLanguage>();
            language->selectEN = en;
            language->selectTR = tr;
        }
        for (const std::string& text : texts) {
            Object& o = s.createObject("Label", &root);
            labels.push_back(&o.add<Text>());
            o.add<Say>().defaultText = text;
        }
        s.endBuild(&root);
        t.frames(1);
    }
    const std::string& shown(std::size_t i) const { return labels.at(i)->text; }
};

} // namespace kerbside::test
