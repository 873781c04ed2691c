#include "settings/GameLanguage.h"

#include "core/save_keys.h"
#include "platform/data/ascii_lower.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/store/store.h"
#include "platform/world/world.h"
#include "settings/WordTable.h"

namespace kerbside {

namespace {

const std::string kTurkish = "turkish";
const std::string kEnglish = "english";
const std::string kUntranslated = "Untranslated";

void show(Object* marker, bool shown) {
    if (marker) marker->setActive(shown);
}

} // namespace

Ref<GameLanguage> GameLanguage::gl;

void GameLanguage::describe(TypeBuilder<GameLanguage>& t) {
    t.field("selectEN", &GameLanguage::selectEN);
    t.field("selectTR", &GameLanguage::selectTR);
    t.method("SetLanguage", &GameLanguage::SetLanguage);
    t.method("ResetLanguage", &GameLanguage::ResetLanguage);
    t.method("SetDeviceLanguage", &GameLanguage::SetDeviceLanguage);
}

void GameLanguage::onCreate() {
    gl = this;
    // The platform's own notices speak the language too; a text the table lacks shows in
    // English rather than as "Untranslated", since a notice must always be readable.
    world().platform().notices.translate = [](std::string_view text) {
        std::string english(text);
        const GameLanguage* language = gl.get();
        if (!language || language->currentLanguage != kTurkish) return english;
        auto it = language->langID.find(english);
        return it == language->langID.end() ? english : it->second;
    };
    if (store().hasKey(keys::gameLanguage)) {
        // The player's choice wins; it is not written back.
        currentLanguage = store().getString(keys::gameLanguage);
        showMarkers(currentLanguage);
    } else {
        SetDeviceLanguage();
    }
    logging::info("Current language: " + currentLanguage);
    WordDefine();
}

void GameLanguage::onDestroy() {
    // Labels of the next scene must never read a component that is gone.
    if (gl.get() == this) gl = nullptr;
}

void GameLanguage::showMarkers(const std::string& langCode) {
    if (langCode == kTurkish) {
        show(selectTR, true);
        show(selectEN, false);
    } else if (langCode == kEnglish) {
        show(selectEN, true);
        show(selectTR, false);
    }
}

void GameLanguage::SetLanguage(std::string langCode) {
    store().setString(keys::gameLanguage, langCode);
    currentLanguage = std::move(langCode);
    showMarkers(currentLanguage);
}

void GameLanguage::ResetLanguage() {
    SetLanguage(kTurkish);
}

void GameLanguage::SetDeviceLanguage() {
    // ASCII only: under a Turkish locale tolower('I') is not 'i'.
    std::string device = asciiLower(world().platform().device->systemLanguage());
    SetLanguage(device == kTurkish ? kTurkish : kEnglish);
}

void GameLanguage::WordDefine() {
    Table table;
    const WordTable* words = WordTable::Instance(world().assets());
    table.reserve(words->rows.size());
    for (const auto& [english, turkish] : words->rows)
        table.emplace(english, turkish);
    langID = std::move(table);
    // Without the table every label would read "Untranslated": English instead, and the
    // player told why, once a run.
    wordsMissing_ = !words->problem.empty();
    if (wordsMissing_ && !words->told) {
        words->told = true;
        world().platform().notices.show(
            {"word-table", "The word table could not be read, so the game is shown in English.",
             words->problem, true});
    }
}

const std::string& GameLanguage::Say(const std::string& text) const {
    if (currentLanguage == kTurkish && !wordsMissing_) return FindInDict(langID, text);
    return text;
}

const std::string& GameLanguage::FindInDict(const Table& selectedLang, const std::string& text) {
    auto it = selectedLang.find(text);
    return it == selectedLang.end() ? kUntranslated : it->second;
}

} // namespace kerbside
