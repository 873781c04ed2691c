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
    // Why the file could not be used; such a table has no rows and the game speaks English.
    std::string problem;
    // The player has been told about the problem (once a run).
    mutable bool told = false;

    // Reads the file; fails (null, `error` naming the file and the row) on a bad file, a row
    // that is not two texts, or a key that appears twice.
    static std::unique_ptr<WordTable> load(Assets& assets, const std::string& path,
                                           std::string& error);
    // An empty table standing in for one that could not be loaded (logged once, here).
    static std::unique_ptr<WordTable> standIn(const std::string& path, const std::string& why);
    // The game's table, loaded once per data folder, or its stand-in.
    static const WordTable* Instance(Assets& assets);
};

} // namespace kerbside
