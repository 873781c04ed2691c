/*
 * Stands in for an ad network using local data. A slot goes from idle to loading to loaded, and
 * showing a full-screen ad moves its image into one overlay record and returns the slot to idle.
 * The per-frame update fills due requests and runs the countdown; rewards and closes are queued,
 * and handlers run only in the separate delivery call. What is visible is a snapshot rebuilt from
 * the slots and the overlay. Times are measured with the clock value of the last update, so
 * nothing advances between updates.
 */
#include "platform/ads/offline_ads.h"

#include "platform/data/assets.h"
#include "platform/log/log.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

namespace {

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// The settings from the data folder, or none (logged) when the file is missing or bad.
std::optional<AdSettings> readSettings(Assets& assets) {
    std::string why;
    if (assets.resolve(AdSettings::file, &why).empty()) {
        logging::error(std::string(AdSettings::file) + ": " + why + "; no ads will fill");
        return std::nullopt;
    }
    // A rejected setting comes back as false with a reason, while other failures may arrive as
    // exceptions; both end in the same logged no-fill result, so neither stops the constructor.
    try {
        AdSettings s;
        if (AdSettings::parse(assets.json(AdSettings::file), s, why)) return s;
        logging::error(std::string(AdSettings::file) + ": " + why + "; no ads will fill");
    } catch (const std::exception& e) {
        logging::error(std::string(e.what()) + "; no ads will fill");
    }
    return std::nullopt;
}

} // namespace

OfflineAds::OfflineAds(Assets& assets) : assets_(assets) {
    if (auto s = readSettings(assets))
        settings_ = std::move(*s);
    else
        usable_ = false;
    // Built even when the settings were unusable, then from the default ones, because creatives()
    // dereferences the pointer without a check.
    creatives_ = std::make_unique<CreativeLibrary>(assets_, settings_.creatives);
}

OfflineAds::OfflineAds(Assets& assets, AdSettings settings)
    : assets_(assets), settings_(std::move(settings)) {
    creatives_ = std::make_unique<CreativeLibrary>(assets_, settings_.creatives);
}

// A role without a unit gives an empty string and a warning, so the caller can carry on.
std::string OfflineAds::unitFor(std::string_view role) const {
    auto it = settings_.units.find(role);
    if (it != settings_.units.end()) return it->second;
    logging::warning(std::string("ads: no unit set for ") + std::string(role) + " in " +
                     AdSettings::file);
    return {};
}

// Treats a slot waiting for destruction as gone, so a handler that destroyed its own ad finds
// later calls on that id behaving as for an unknown one.
OfflineAds::Slot* OfflineAds::find(AdId id) {
    auto it = slots_.find(id);
    return it == slots_.end() || it->second.destroyPending ? nullptr : &it->second;
}

const OfflineAds::Slot* OfflineAds::find(AdId id) const {
    auto it = slots_.find(id);
    return it == slots_.end() || it->second.destroyPending ? nullptr : &it->second;
}

AdId OfflineAds::create(AdFormat format, const std::string& unit) {
    AdId id = nextId_++;
    Slot& s = slots_[id];
    s.format = format;
    s.unit = unit;
    return id;
}

// Destroying an ad that is on screen leaves the overlay up, since that record holds its own data;
// notifications still queued for the ad are dropped at delivery.
void OfflineAds::destroy(AdId id) {
    auto it = slots_.find(id);
    if (it == slots_.end()) return;
    // Freeing the ad whose handler runs would pull the handler out from under itself.
    if (id == delivering_)
        it->second.destroyPending = true;
    else
        slots_.erase(it);
    refreshScreen();
}

void OfflineAds::request(AdId id, const AdRequest&) {
    Slot* s = find(id);
    if (!s || s->state != State::Idle) return; // loading, or loaded and kept
    s->state = State::Loading;
    s->requestedAt = now_;
    s->requestedFrame = frame_;
}

bool OfflineAds::isLoaded(AdId id) const {
    const Slot* s = find(id);
    return s && s->state == State::Loaded;
}

void OfflineAds::fill(Slot& s) {
    const std::string what = std::string(adFormatName(s.format)) + " request for unit " +
                             inQuotes(s.unit) + " failed to load";
    // Back to idle first, so each refusal below leaves the slot open to a new request. Only
    // reaching the end marks it loaded.
    s.state = State::Idle;
    if (!usable_) {
        logging::warning("ads: " + what + ": no usable " + AdSettings::file);
        return;
    }
    auto unit = settings_.inventory.find(s.unit);
    if (unit == settings_.inventory.end()) {
        logging::warning("ads: " + what + ": unknown unit");
        return;
    }
    if (unit->second != s.format) {
        logging::warning("ads: " + what + ": the unit serves " + adFormatName(unit->second) +
                         " ads");
        return;
    }
    if (mode_ == AdMode::NoFill) {
        logging::warning("ads: " + what + ": no fill (ads no-fill)");
        return;
    }
    if (creatives_->size() == 0) {
        logging::warning("ads: " + what + ": no creatives to serve");
        return;
    }
    // One counter serves all units and formats, so creatives take turns: with three of them,
    // successive fills use 0, 1, 2, then 0 again. An image that fails to decode still uses up its
    // turn.
    std::size_t creative = nextCreative_++ % creatives_->size();
    auto image = s.format == AdFormat::Banner ? creatives_->banner(creative)
                                              : creatives_->fullScreen(creative);
    if (!image) {
        logging::warning("ads: " + what + ": its creative could not be decoded");
        return;
    }
    s.creative = creative;
    s.image = std::move(image);
    s.state = State::Loaded;
}

bool OfflineAds::show(AdId id) {
    Slot* s = find(id);
    if (!s) return false;
    // For a banner, showing only clears the hidden flag. It succeeds even while nothing is loaded,
    // and the banner then appears once its request fills.
    if (s->format == AdFormat::Banner) {
        s->bannerHidden = false;
        refreshScreen();
        return true;
    }
    const std::string what =
        std::string("ads: the ") + adFormatName(s->format) + " of unit " + inQuotes(s->unit);
    if (s->state != State::Loaded) {
        logging::warning(what + " is not loaded: show refused");
        return false;
    }
    if (showing_) {
        logging::warning(what + " was refused: another full-screen ad is up");
        return false;
    }
    if (mode_ == AdMode::FailShow) {
        logging::warning(what + " failed to show (ads fail-show)");
        return false;
    }
    // The overlay gets all it needs from the slot now, so the slot can be requested again or
    // destroyed while the ad is up.
    Showing up;
    up.id = id;
    up.format = s->format;
    up.unit = s->unit;
    up.image = std::move(s->image);
    up.sponsor = creatives_->sponsor(s->creative);
    up.shownAt = now_;
    up.seconds = s->format == AdFormat::Interstitial ? settings_.interstitialSeconds
                                                     : settings_.rewardedSeconds;
    s->state = State::Idle; // consumed
    // Written here and again on close, so after the close the time counts from then.
    lastFullScreen_[s->unit] = now_;
    showing_ = std::move(up);
    logging::info("ads: showing " + std::string(adFormatName(s->format)) + " ad of " +
                  showing_->sponsor);
    // Run now instead of waiting for the next update, so the overlay is on the screen at once and
    // a countdown of zero seconds finishes immediately.
    moveCountdown();
    return true;
}

// The image stays in the slot, so a later show brings the banner back without a new request.
// Full-screen ads ignore this call.
void OfflineAds::hide(AdId id) {
    if (Slot* s = find(id); s && s->format == AdFormat::Banner) {
        s->bannerHidden = true;
        refreshScreen();
    }
}

void OfflineAds::setBannerLayout(AdId id, AdSize size, AdPosition position) {
    if (Slot* s = find(id)) {
        s->size = size;
        s->position = position;
    }
}

// Replaces the earlier handler. The handler is looked up at delivery, so one set after the close
// was queued but before delivery still gets it.
void OfflineAds::setOnClosed(AdId id, std::function<void()> handler) {
    if (Slot* s = find(id)) s->onClosed = std::move(handler);
}

void OfflineAds::setOnReward(AdId id, std::function<void(const AdReward&)> handler) {
    if (Slot* s = find(id)) s->onReward = std::move(handler);
}

std::optional<WallTime> OfflineAds::lastFullScreen(const std::string& unit) const {
    auto it = lastFullScreen_.find(unit);
    if (it == lastFullScreen_.end()) return std::nullopt;
    return it->second;
}

void OfflineAds::update(WallTime now) {
    ++frame_;
    now_ = now;
    for (auto& [id, s] : slots_) {
        if (s.state != State::Loading || s.destroyPending || s.requestedFrame >= frame_) continue;
        double waited = secondsBetween(s.requestedAt, now_);
        // With a load time of 2 s, a request stamped at 100 and a clock now at 90 gives -10: the
        // stamp moves to 90 and the fill comes at 92, not at 102.
        if (waited < 0.0) s.requestedAt = now_; // the clock went back: wait from now
        if (waited >= settings_.loadSeconds) fill(s);
    }
    moveCountdown();
}

void OfflineAds::moveCountdown() {
    if (showing_) {
        Showing& up = *showing_;
        double elapsed = secondsBetween(up.shownAt, now_);
        if (elapsed < 0.0) { // the clock went back: count again from now
            up.shownAt = now_;
            elapsed = 0.0;
        }
        // The done flag stays set, even if the clock later goes back, so the reward is queued at
        // most once per view.
        if (!up.countdownDone && elapsed >= up.seconds) {
            up.countdownDone = true;
            // Watched to the end: the one reward of this view, handed over after the close.
            if (up.format == AdFormat::Rewarded) queue_.push_back({up.id, up.format, Kind::Reward});
        }
    }
    refreshScreen();
}

bool OfflineAds::tapClose(std::string& why) {
    if (!showing_) {
        why = "no full-screen ad is up";
        return false;
    }
    Showing& up = *showing_;
    if (up.format == AdFormat::Interstitial && !up.countdownDone) {
        // The seconds left come from the screen snapshot, so the message matches the number last
        // put on the overlay.
        why = "the close button is not usable before the countdown ends (" +
              screen_.overlay.countdown + " s left)";
        return false;
    }
    // A rewarded ad can be closed early. The closed notification is still queued, but no reward
    // is, because only the finished countdown queues one.
    if (up.format == AdFormat::Rewarded && !up.countdownDone)
        logging::info("ads: the rewarded ad of unit " + inQuotes(up.unit) +
                      " was skipped: no reward");
    // Queued, not called here, so no handler runs inside the tap. A reward for the same view was
    // queued earlier and is therefore delivered first.
    queue_.push_back({up.id, up.format, Kind::Closed});
    lastFullScreen_[up.unit] = now_;
    showing_.reset();
    refreshScreen();
    return true;
}

void OfflineAds::deliverNotifications() {
    // A handler that calls back into this method returns here, so deliveries do not nest.
    if (delivering_ || queue_.empty()) return;
    std::vector<Notification> due;
    // Taking the whole queue first keeps the loop's list fixed: whatever a handler causes to be
    // queued waits for the next call.
    due.swap(queue_);
    for (const Notification& n : due) {
        const char* kind = n.kind == Kind::Reward ? "reward" : "closed";
        Slot* s = find(n.id);
        // This also happens within one batch: if the reward handler destroys its ad, the closed
        // notification that follows finds no slot.
        if (!s) {
            logging::info(std::string("ads: ") + kind + " notification of a " +
                          adFormatName(n.format) + " whose owner is gone was dropped");
            continue;
        }
        // Copied: the handler may make new ads, and the slot table may move under it.
        auto onReward = s->onReward;
        auto onClosed = s->onClosed;
        delivering_ = n.id;
        if (n.kind == Kind::Reward && onReward)
            onReward(AdReward{});
        else if (n.kind == Kind::Closed && onClosed)
            onClosed();
        delivering_ = 0;
        // The slot is looked up again by id, since the handler may have destroyed it. The delayed
        // erase is done now that the handler has returned.
        if (auto it = slots_.find(n.id); it != slots_.end() && it->second.destroyPending)
            slots_.erase(it);
    }
    refreshScreen();
}

void OfflineAds::setMode(AdMode mode) {
    if (mode != mode_) logging::info(std::string("ads: ") + adModeName(mode));
    mode_ = mode;
}

// Builds a fresh snapshot and swaps it in whole, so nothing from a banner or overlay that has gone
// lingers.
void OfflineAds::refreshScreen() {
    AdScreen next;
    // The newest banner that has something to show.
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
        // The map is ordered by id and ids only grow, so walking it backwards meets the newest
        // slot first.
        const Slot& s = it->second;
        if (s.format != AdFormat::Banner || s.destroyPending || s.state != State::Loaded ||
            s.bannerHidden)
            continue;
        next.banner.shown = true;
        next.banner.size = s.size;
        next.banner.position = s.position;
        next.banner.image = s.image;
        next.banner.sponsor = creatives_->sponsor(s.creative);
        break;
    }
    if (showing_) {
        const Showing& up = *showing_;
        AdScreen::Overlay& o = next.overlay;
        o.up = true;
        o.format = up.format;
        o.image = up.image;
        o.sponsor = up.sponsor;
        // Rounded up below, so a 5 s ad shows 5 at the start and 2 after 3.2 s, when 1.8 s are
        // left.
        double left = up.seconds - std::max(0.0, secondsBetween(up.shownAt, now_));
        if (up.countdownDone)
            o.countdown = up.format == AdFormat::Rewarded ? AdScreen::rewardDoneText : "";
        else
            o.countdown = std::to_string(static_cast<long long>(std::ceil(left)));
        // An interstitial's close button waits for the countdown; a rewarded ad's works from the
        // start, at the cost of the reward.
        o.closeUsable = up.format == AdFormat::Rewarded || up.countdownDone;
    }
    screen_ = std::move(next);
}

} // namespace kerbside
