/*
 * Reads the word table's JSON into one ordered list of text pairs and stops at the first fault.
 * load checks the shape of the document, then passes both lists through readRows; they share the
 * output and the map of keys seen, so row numbers and the duplicate check run across the two.
 * standIn builds the empty table that carries the reason for a failure.
 */
#include "settings/WordTable.h"

#include "platform/data/assets.h"
#include "platform/log/log.h"

#include <nlohmann/json.hpp>

#include <map>

namespace kerbside {

namespace {

// The rows are numbered as a designer counts them: the table's from 1, ours after its last.
bool readRows(const nlohmann::json& list, const char* member, const std::string& path,
              WordTable& out, std::map<std::string, std::size_t>& seen, std::string& error) {
    if (!list.is_array()) {
        error = path + ": \"" + member + "\" is not a list of rows";
        return false;
    }
    for (const auto& row : list) {
        // Counts on from the rows already read: after 200 rows of "table", the first row of "ours"
        // is 201.
        std::size_t number = out.rows.size() + 1;
        std::string where = path + ": row " + std::to_string(number) + " (\"" + member + "\")";
        if (!row.is_array() || row.size() != 2 || !row[0].is_string() || !row[1].is_string()) {
            error = where + ": expected [\"English\", \"Turkish\"]";
            return false;
        }
        std::string key = row[0].get<std::string>();
        // emplace leaves an existing entry alone, so it->second is the row that used the key
        // first. The map takes a copy, which keeps key whole for the message and for the move
        // below.
        if (auto [it, added] = seen.emplace(key, number); !added) {
            error =
                where + ": the key \"" + key + "\" is already row " + std::to_string(it->second);
            return false;
        }
        out.rows.emplace_back(std::move(key), row[1].get<std::string>());
    }
    return true;
}

} // namespace

std::unique_ptr<WordTable> WordTable::load(Assets& assets, const std::string& path,
                                           std::string& error) {
    auto table = std::make_unique<WordTable>();
    // Anything thrown while reading becomes a null result with its text in error.
    try {
        const nlohmann::json& doc = assets.json(path);
        if (!doc.is_object() || !doc.contains("table")) {
            error = path + ": expected an object with a \"table\" list";
            return nullptr;
        }
        // A misspelt "ours" fails the load here; otherwise its rows would be missing without a
        // word.
        for (const auto& [member, value] : doc.items())
            if (member != "about" && member != "table" && member != "ours") {
                error = path + ": unknown member \"" + member +
                        "\" (expected \"about\", \"table\" and \"ours\")";
                return nullptr;
            }
        std::map<std::string, std::size_t> seen;
        if (!readRows(doc["table"], "table", path, *table, seen, error)) return nullptr;
        if (doc.contains("ours") && !readRows(doc["ours"], "ours", path, *table, seen, error))
            return nullptr;
    } catch (const std::exception& e) {
        error = e.what(); // names the file and where it stopped reading
        return nullptr;
    }
    return table;
}

std::unique_ptr<WordTable> WordTable::standIn(const std::string& path, const std::string& why) {
    auto table = std::make_unique<WordTable>();
    table->problem = why.empty() ? path + ": cannot be read" : why;
    logging::error("cannot load the word table: " + table->problem + "; the game speaks English");
    return table;
}

const WordTable* WordTable::Instance(Assets& assets) {
    return assets.getOrStandIn<WordTable>(file);
}

} // namespace kerbside
