// The device's language as an English name, from a locale name or the environment.
#include "platform/device/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace kerbside {
namespace {

// Two results mean "no language": "Unknown" is for a name with a language code that isn't
// recognized, and "" is for names such as C and POSIX that state no language at all. The
// environment lookup depends on the difference, because it passes over a C locale and tries the
// next variable.
TEST(SystemLanguage, LocaleNamesGiveTheLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"tr_TR.UTF-8", "Turkish"},
        {"tr", "Turkish"},
        {"TR_tr", "Turkish"},
        {"de_DE@euro", "German"},
        {"en_GB.UTF-8", "English"},
        {"pt-BR", "Portuguese"},
        {"fil_PH", "Filipino"},
        {"xx_YY", "Unknown"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
    };
    for (auto [locale, name] : cases)
        EXPECT_EQ(languageOfLocale(locale), name) << locale;
}

// Sets the locale variables for one case and puts them back afterwards.
class Environment {
public:
    // The values are copied into strings, because the pointer from getenv() may stop being valid
    // once setenv() changes the variable.
    Environment() {
        for (const char* v : kVars)
            if (const char* old = std::getenv(v)) saved_[index(v)] = old;
    }
    // An empty optional means the variable wasn't set, so it is removed again. One that was set to
    // an empty string gets that empty string back.
    ~Environment() {
        for (const char* v : kVars) {
            auto& old = saved_[index(v)];
            old ? setenv(v, old->c_str(), 1) : unsetenv(v);
        }
    }
    // A null argument unsets its variable. The parameters must stay in the order of kVars, since
    // both arrays are walked with one index.
    void set(const char* language, const char* all, const char* messages, const char* lang) {
        const char* values[] = {language, all, messages, lang};
        for (int i = 0; i < 4; ++i)
            values[i] ? setenv(kVars[i], values[i], 1) : unsetenv(kVars[i]);
    }

private:
    static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Compares the text, not the pointers. The callers pass only entries of kVars, so the final
    // return isn't reached by them.
    static int index(const char* v) {
        for (int i = 0; i < 4; ++i)
            if (std::string(kVars[i]) == v) return i;
        return 0;
    }
    std::optional<std::string> saved_[4];
};

TEST(SystemLanguage, TheEnvironmentInTheCLibrarysOrder) {
    struct Case {
        const char *language, *all, *messages, *lang, *name;
    };
    // With LANGUAGE "de:en" the first entry wins, even over a Turkish LANG. LC_ALL and LC_MESSAGES
    // each win over LANG, but an LC_ALL of "C" is passed over, which leaves Turkish. When nothing
    // names a language the answer is English.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "tr_TR.UTF-8", "Turkish"},
        {"de:en", nullptr, nullptr, "tr_TR.UTF-8", "German"},
        {nullptr, "fr_FR.UTF-8", nullptr, "tr_TR.UTF-8", "French"},
        {nullptr, nullptr, "tr_TR.UTF-8", "en_US.UTF-8", "Turkish"},
        {nullptr, "C", nullptr, "tr_TR.UTF-8", "Turkish"},
        {nullptr, nullptr, nullptr, nullptr, "English"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "English"},
    };
    // One object serves all the cases, since set() writes all four variables each time and nothing
    // carries over.
    Environment env;
    for (const Case& c : cases) {
        env.set(c.language, c.all, c.messages, c.lang);
        EXPECT_EQ(systemLanguageFromEnvironment(), c.name)
            << (c.lang ? c.lang : "-") << " " << (c.language ? c.language : "-");
    }
}

} // namespace
} // namespace kerbside
