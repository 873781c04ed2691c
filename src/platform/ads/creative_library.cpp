/*
 * Prepares the sponsors' images ahead of use. The constructor resolves their paths on the calling
 * thread, then starts one worker that decodes them all. The first request for an image waits for
 * that worker to finish; take then wraps the decoded data in a shared texture once and returns the
 * same pointer afterwards.
 */
#include "platform/ads/creative_library.h"

#include "platform/data/assets.h"
#include "platform/log/log.h"
#include "platform/render/texture.h"

namespace kerbside {

CreativeLibrary::CreativeLibrary(Assets& assets, const std::vector<AdCreative>& creatives) {
    for (const AdCreative& c : creatives) {
        Entry e{
            c.sponsor, {c.banner, {}, {}, {}, {}, false}, {c.fullScreen, {}, {}, {}, {}, false}};
        bool found = true;
        for (Image* image : {&e.banner, &e.fullScreen}) {
            std::string why;
            image->file = assets.resolve(image->path, &why);
            if (image->file.empty()) {
                logging::error(std::string(AdSettings::file) + ": creative \"" + image->path +
                               "\" of " + c.sponsor + ": " + why);
                found = false;
            }
        }
        // A creative lacking either file is dropped whole, so indices count the entries kept: if
        // the first of three is dropped, index 0 is the second.
        if (found) entries_.push_back(std::move(e));
    }
    // The worker only writes the images' decoded members; the main thread reads them after
    // the future says it is done.
    if (!entries_.empty()) worker_ = std::async(std::launch::async, [this] { decodeAll(); });
}

CreativeLibrary::~CreativeLibrary() {
    // Uses wait and not get, because get would rethrow a worker's exception out of the destructor.
    if (worker_.valid()) worker_.wait();
}

// Walks entries_ without a lock, so the list must not change once the worker has started.
void CreativeLibrary::decodeAll() {
    decodeThread_ = std::this_thread::get_id();
    for (Entry& e : entries_)
        for (Image* image : {&e.banner, &e.fullScreen})
            image->decoded = Texture::decode(image->file, image->path, image->error);
}

void CreativeLibrary::waitForWorker() {
    // get leaves the future invalid, so later calls pass straight through.
    if (worker_.valid()) worker_.get(); // waits only if the worker is still decoding
}

std::thread::id CreativeLibrary::decodeThread() {
    waitForWorker();
    return decodeThread_;
}

std::shared_ptr<const Texture> CreativeLibrary::take(Image& image) {
    waitForWorker();
    if (!image.taken) {
        // Set even when decoding failed, so the error is logged once and later calls just return
        // null.
        image.taken = true;
        if (image.decoded)
            image.ready = std::shared_ptr<const Texture>(std::move(image.decoded));
        else
            logging::error(std::string(AdSettings::file) + ": creative \"" + image.path +
                           "\": " + image.error);
    }
    return image.ready;
}

std::shared_ptr<const Texture> CreativeLibrary::banner(std::size_t i) {
    return i < entries_.size() ? take(entries_[i].banner) : nullptr;
}

std::shared_ptr<const Texture> CreativeLibrary::fullScreen(std::size_t i) {
    return i < entries_.size() ? take(entries_[i].fullScreen) : nullptr;
}

} // namespace kerbside
