/*
 * Turns a locale name into an English language name by cutting out its language code and looking
 * that up in a table. systemLanguageFromEnvironment feeds the locale variables through
 * languageOfLocale one after another, and an empty result sends it on to the next.
 */
#include "platform/device/system_language.h"

#include "platform/data/ascii_lower.h"

#include <cstdlib>
#include <string>

namespace kerbside {

namespace {

// Several codes may share a name, as he and iw both give Hebrew, so a name does not lead back to
// one code.
struct Language {
    const char* code; // ISO 639-1, or 639-2 where a language has no two-letter code
    const char* name;
};

// The languages phones and desktops offer most often.
constexpr Language kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "Serbian"},
    {"hr", "Croatian"},   {"sk", "Slovak"},     {"sl", "Slovenian"},  {"es", "Spanish"},
    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"hi", "Hindi"},      {"fa", "Persian"},    {"az", "Azerbaijani"},
    {"ka", "Georgian"},   {"kk", "Kazakh"},     {"ms", "Malay"},      {"fil", "Filipino"},
};

} // namespace

std::string languageOfLocale(std::string_view locale) {
    // "language[_territory][.codeset][@modifier]", or "language-REGION" from a browser or SDL.
    std::size_t end = locale.find_first_of("_-.@");
    // With no separator, end is npos and the whole string is the code. "pt-BR" gives "pt", and
    // "C.UTF-8" gives "c", which the next line treats as no language.
    std::string code = asciiLower(locale.substr(0, end));
    if (code.empty() || code == "c" || code == "posix") return {};
    for (const Language& l : kLanguages)
        if (code == l.code) return l.name;
    // Not empty, so the environment search stops here instead of trying the next variable.
    return "Unknown";
}

std::string systemLanguageFromEnvironment() {
    auto read = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? std::string(v) : std::string();
    };
    // LANGUAGE is a colon-separated list of preferences; its first entry leads.
    std::string list = read("LANGUAGE");
    // For "tr:en" this is "tr". When LANGUAGE is unset it is empty and the loop passes over it.
    std::string first = list.substr(0, list.find(':'));
    for (const std::string& locale : {first, read("LC_ALL"), read("LC_MESSAGES"), read("LANG")}) {
        std::string name = languageOfLocale(locale);
        if (!name.empty()) return name;
    }
    return "English";
}

} // namespace kerbside
