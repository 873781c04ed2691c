#pragma once
// The interface's English texts and their Turkish forms, in the order of the data file
// (assets/data/word_table.json). The file holds the game's table and, after it, the rows of
// our own. Loaded once per data folder; GameLanguage builds its lookup from it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kerbside {

class Assets;

struct WordTable {
    static constexpr const char* assetKind = "word table";
    static constexpr const char* file = "data/word_table.json";

    // English key, Turkish text; table rows first, then ours.
    std::vector<std::pair<std::string, std::string>> rows;

    // Reads the file; fails (null, `error` naming the file and the row) on a bad file, a row
    // that is not two texts, or a key that appears twice.
    static std::unique_ptr<WordTable> load(Assets& assets, const std::string& path,
                                           std::string& error);
    // The game's table, loaded once per data folder; null (logged) when it cannot be.
    static const WordTable* Instance(Assets& assets);
};

} // namespace kerbside
