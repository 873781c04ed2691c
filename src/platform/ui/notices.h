#pragma once
// Messages the platform itself puts in front of the player, over whatever scene is shown:
// a scene that could not load, saves that fail. They outlive scene changes; the window draws
// them on top of the interface, headless runs see them in the visible texts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kerbside {

struct Notice {
    std::string id;           // one notice per id: showing it again replaces the text
    std::string title;        // a fixed text (translated when drawn)
    std::string detail;       // names, files and reasons, shown as they are
    bool dismissable = false; // an "OK" button closes it
};

class Notices {
public:
    void show(Notice notice);
    void clear(std::string_view id);
    bool has(std::string_view id) const;
    const Notice* find(std::string_view id) const;
    const std::vector<Notice>& all() const { return notices_; }

    // Turns a fixed English text into the player's language; the language component sets
    // it while it runs. Without one, texts show as written.
    std::function<std::string(std::string_view)> translate;
    std::string say(std::string_view text) const {
        return translate ? translate(text) : std::string(text);
    }

private:
    std::vector<Notice> notices_;
};

} // namespace kerbside
