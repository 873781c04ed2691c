/*
 * Fetches a text through the platform's notices and puts a number into it.
 */
#include "minigame/say_words.h"

#include "platform/platform.h"
#include "platform/scene/component.h"
#include "platform/world/world.h"

namespace kerbside {

std::string sayWords(const Component& from, std::string_view english) {
    return from.world().platform().notices.say(english);
}

std::string sayWithNumber(const Component& from, std::string_view english, long long number) {
    std::string text = sayWords(from, english);
    const std::string n = std::to_string(number);
    std::size_t at = text.find("%s");
    if (at == std::string::npos) return text + " " + n; // a row that lost its marker
    // Replaces the two characters of the first marker only: "Best: %s" with 42 becomes "Best: 42".
    return text.replace(at, 2, n);
}

} // namespace kerbside
