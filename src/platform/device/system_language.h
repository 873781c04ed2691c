#pragma once
// The device's language as the English name of the language ("English", "Turkish", "German",
// ...), the way the game asks for it. Read from a locale name such as "tr_TR.UTF-8" or "de".

#include <string>
#include <string_view>

namespace kerbside {

// The English name of the language a locale names ("tr_TR.UTF-8" -> "Turkish", "pt-BR" ->
// "Portuguese"); "Unknown" for a language not in the list; empty for no language at all ("",
// "C", "POSIX").
std::string languageOfLocale(std::string_view locale);

// The user's preferred language from the environment, in the order the C library honours it:
// the first entry of LANGUAGE, then LC_ALL, LC_MESSAGES and LANG. "English" when none names a
// language.
std::string systemLanguageFromEnvironment();

} // namespace kerbside
