#pragma once
// The language the interface speaks, English or Turkish, and the word table that turns the
// interface's English texts into Turkish. One per scene; the one that started last serves
// every label (through `gl`). The choice is kept in the store; the very first start follows
// the device's language.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>
#include <unordered_map>

namespace kerbside {

class Object;

class GameLanguage : public Component {
public:
    using Table = std::unordered_map<std::string, std::string>;

    // The language component that started most recently; reads null once it is gone.
    static Ref<GameLanguage> gl;

    std::string currentLanguage; // "turkish" or "english"
    Ref<Object> selectEN;        // shown while English is chosen
    Ref<Object> selectTR;        // shown while Turkish is chosen
    Table langID;                // English text -> Turkish text

    // Stores the code and makes it current; "turkish" and "english" also move the markers.
    void SetLanguage(std::string langCode);
    // Turkish, whatever the device says.
    void ResetLanguage();
    // Turkish on a Turkish device, English on any other.
    void SetDeviceLanguage();
    // Builds the word table from the data file's rows, in order.
    void WordDefine();
    // The text as the current language shows it.
    const std::string& Say(const std::string& text) const;
    // The value under `text`, or "Untranslated" when the table has no such key (exact bytes).
    static const std::string& FindInDict(const Table& selectedLang, const std::string& text);

    void onCreate() override;
    void onDestroy() override;

    static void describe(TypeBuilder<GameLanguage>& t);

private:
    void showMarkers(const std::string& langCode);

    bool wordsMissing_ = false; // the word table could not be read: everything in English
};

} // namespace kerbside
