/*
 * Holds the base device's behaviour as plain stored state. The setters here bring a request into
 * range before storing it, so the getters can return fields unchecked. Opening a link and sharing
 * an image only record and log the request, the link after passing isWebLink.
 */
#include "platform/device/device.h"

#include "platform/log/log.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

bool isWebLink(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!starts("http://") && !starts("https://")) return false;
    for (unsigned char ch : url)
        if (ch < 0x20 || ch == 0x7f) return false;
    return url.size() > 8;
}

bool Device::openUrl(const std::string& url) {
    if (!isWebLink(url)) {
        logging::warning("refused to open \"" + url + "\": only http and https links are opened");
        return false;
    }
    lastUrl_ = url;
    logging::info("open link: " + url);
    return true;
}

void Device::setAntiAliasing(int samples) {
    std::vector<int> counts = antiAliasingCounts();
    std::sort(counts.begin(), counts.end());
    if (counts.empty()) {
        antiAliasing_ = 0;
        return;
    }
    // lower_bound needs the sorted order. With 0, 2, 4, 8 a request for 3 gives 4, and 16 gives 8.
    auto it = std::lower_bound(counts.begin(), counts.end(), samples);
    antiAliasing_ = it == counts.end() ? counts.back() : *it;
}

void Device::setQualityLevel(int level) {
    // Choosing Auto leaves quality_ as it was; a level of 7 is stored as 2.
    auto_ = level == autoQuality;
    if (!auto_) quality_ = std::clamp(level, 0, qualityLevels - 1);
}

void Device::setAutoQuality(int level, float renderScale) {
    autoLevel_ = std::clamp(level, 0, qualityLevels - 1);
    // clamp would let a NaN through, hence the finite test first.
    autoScale_ = std::isfinite(renderScale) ? std::clamp(renderScale, 0.25f, 1.0f) : 1.0f;
}

void Device::copyQuality(const Device& from) {
    // Auto's pick is copied even when `from` has a fixed level.
    setAutoQuality(from.autoQualityLevel(), from.autoRenderScale());
    setQualityLevel(from.qualityChoice());
}

void Device::setTextureLimit(int limit) {
    textureLimit_ = std::clamp(limit, 0, 3);
}

bool Device::shareImage(const std::string& title, const std::string& subject,
                        const std::string& file) {
    lastShared_ = file;
    logging::info("share \"" + title + "\" (" + subject + "): " + file);
    return true;
}

void Device::advanceWallClock(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return;
    seconds = std::min(seconds, 1.0e6); // a stalled frame, not a jump into another century
    wallClock_ +=
        std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace kerbside
