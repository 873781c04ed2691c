#pragma once
// The advertising SDK we ship: it serves made-up sponsors' images from the data folder and
// never leaves the machine. It collects and sends nothing, opens no link and makes no
// connection, so there is nothing to consent to.
//
// A request fills after the load time of the settings on the wall clock, and never in the
// frame it was made; a request while one is loaded keeps it; showing consumes it; one
// full-screen ad is up at a time. Everything runs on the main thread except decoding.

#include "platform/ads/ad_service.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/creative_library.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kerbside {

class Assets;

class OfflineAds : public AdService {
public:
    // Reads AdSettings::file from the data folder. A bad or missing file is logged as an
    // error naming it, and the SDK then fills nothing.
    explicit OfflineAds(Assets& assets);
    OfflineAds(Assets& assets, AdSettings settings);

    const AdSettings& settings() const { return settings_; }
    CreativeLibrary& creatives() { return *creatives_; }

    std::string unitFor(std::string_view role) const override;
    AdId create(AdFormat format, const std::string& unit) override;
    void destroy(AdId id) override;
    void request(AdId id, const AdRequest& request) override;
    bool isLoaded(AdId id) const override;
    bool show(AdId id) override;
    void hide(AdId id) override;
    void setBannerLayout(AdId id, AdSize size, AdPosition position) override;
    void setOnClosed(AdId id, std::function<void()> handler) override;
    void setOnReward(AdId id, std::function<void(const AdReward&)> handler) override;
    std::optional<WallTime> lastFullScreen(const std::string& unit) const override;

    void update(WallTime now) override;
    bool fullScreenUp() const override { return showing_.has_value(); }
    void deliverNotifications() override;
    const AdScreen& screen() const override { return screen_; }
    bool tapClose(std::string& why) override;
    void setMode(AdMode mode) override;
    AdMode mode() const override { return mode_; }

private:
    enum class State { Idle, Loading, Loaded };
    struct Slot {
        AdFormat format = AdFormat::Banner;
        std::string unit;
        State state = State::Idle;
        WallTime requestedAt{};
        std::uint64_t requestedFrame = 0;
        std::size_t creative = 0;
        std::shared_ptr<const Texture> image;
        bool bannerHidden = false;
        AdSize size;
        AdPosition position = AdPosition::Top;
        std::function<void()> onClosed;
        std::function<void(const AdReward&)> onReward;
        bool destroyPending = false; // destroyed from its own notification
    };
    struct Showing {
        AdId id = 0;
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        std::shared_ptr<const Texture> image;
        std::string sponsor;
        WallTime shownAt{};
        double seconds = 0.0;
        bool countdownDone = false;
    };
    enum class Kind { Reward, Closed };
    struct Notification {
        AdId id = 0;
        AdFormat format = AdFormat::Interstitial;
        Kind kind = Kind::Closed;
    };

    Slot* find(AdId id);
    const Slot* find(AdId id) const;
    void fill(Slot& slot);
    void moveCountdown();
    void refreshScreen();

    Assets& assets_;
    AdSettings settings_;
    bool usable_ = true; // false after a bad settings file
    std::unique_ptr<CreativeLibrary> creatives_;
    std::map<AdId, Slot> slots_;
    AdId nextId_ = 1; // ids are never reused, so a stale one finds nothing
    std::vector<Notification> queue_;
    std::optional<Showing> showing_;
    std::map<std::string, WallTime, std::less<>> lastFullScreen_; // by unit
    AdId delivering_ = 0;
    std::size_t nextCreative_ = 0;
    std::uint64_t frame_ = 0;
    WallTime now_ = headlessWallClockStart();
    AdMode mode_ = AdMode::Fill;
    AdScreen screen_;
};

} // namespace kerbside
