#pragma once
// The sponsors' images the offline SDK serves. Every file is checked when the library is made
// (a missing one is a load error naming it) and decoded on a worker thread, so the main
// thread never waits on PNG decoding unless an ad fills before its image is ready.

#include "platform/ads/ad_settings.h"

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kerbside {

class Assets;
class Texture;

class CreativeLibrary {
public:
    // Logs an error naming each file that is missing; those sponsors are left out.
    CreativeLibrary(Assets& assets, const std::vector<AdCreative>& creatives);
    ~CreativeLibrary();
    CreativeLibrary(const CreativeLibrary&) = delete;
    CreativeLibrary& operator=(const CreativeLibrary&) = delete;

    std::size_t size() const { return entries_.size(); }
    const std::string& sponsor(std::size_t i) const { return entries_[i].sponsor; }
    // The decoded image (waiting for the worker if need be), or null, logged once, when it
    // could not be decoded.
    std::shared_ptr<const Texture> banner(std::size_t i);
    std::shared_ptr<const Texture> fullScreen(std::size_t i);
    // The thread the images were decoded on, once they are (for tests: never the main one).
    std::thread::id decodeThread();

private:
    struct Image {
        std::string path;
        std::filesystem::path file;
        std::unique_ptr<Texture> decoded;
        std::string error;
        std::shared_ptr<const Texture> ready;
        bool taken = false;
    };
    struct Entry {
        std::string sponsor;
        Image banner;
        Image fullScreen;
    };
    std::shared_ptr<const Texture> take(Image& image);
    void decodeAll();
    void waitForWorker();

    std::vector<Entry> entries_;
    std::future<void> worker_;
    std::thread::id decodeThread_;
};

} // namespace kerbside
