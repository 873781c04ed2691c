#pragma once
// The mini-game's texts set by code, in the player's language: fixed English texts looked up
// in the word table, a number put in place of a row's "%s" ("Best: %s").

#include <string>
#include <string_view>

namespace kerbside {

class Component;

std::string sayWords(const Component& from, std::string_view english);
std::string sayWithNumber(const Component& from, std::string_view english, long long number);

} // namespace kerbside
