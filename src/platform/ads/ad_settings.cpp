/*
 * Reads the ad settings from JSON and checks them on the way. parse works through units,
 * inventory, durations and creatives in that order and stops at the first bad value, with an error
 * that begins with the value's path. It fills a local AdSettings and hands it over only at the
 * end, so a failed parse leaves the caller's settings untouched.
 */
#include "platform/ads/ad_settings.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace kerbside {

namespace {

// Returns false so that a caller can set the error and leave in one statement.
bool fail(std::string& error, const std::string& where, const std::string& why) {
    error = where + ": " + why;
    return false;
}

bool readSeconds(const nlohmann::json& j, const char* name, double max, double& out,
                 std::string& error) {
    auto it = j.find(name);
    // A missing member is no error: out keeps the default it already holds.
    if (it == j.end()) return true;
    std::string where = std::string("/") + name;
    if (!it->is_number()) return fail(error, where, "expected a number of seconds");
    double v = it->get<double>();
    // The limit is cast to int so the message reads 3600 and not 3600.000000. A loadSeconds of
    // 4000 gives "/loadSeconds: expected seconds from 0 to 3600, got 4000".
    if (!std::isfinite(v) || v < 0.0 || v > max)
        return fail(error, where,
                    "expected seconds from 0 to " + std::to_string(static_cast<int>(max)) +
                        ", got " + it->dump());
    out = v;
    return true;
}

bool readFormat(const nlohmann::json& j, const std::string& where, AdFormat& out,
                std::string& error) {
    if (!j.is_string())
        return fail(error, where,
                    "expected \"banner\", \"interstitial\" or "
                    "\"rewarded\"");
    // Compares against adFormatName, so the words accepted here are the same ones that function
    // returns. A new format must be added to this list as well.
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
        if (j.get<std::string>() == adFormatName(f)) {
            out = f;
            return true;
        }
    return fail(error, where, "unknown format " + j.dump());
}

} // namespace

bool AdSettings::parse(const nlohmann::json& j, AdSettings& out, std::string& error) {
    AdSettings s;
    if (!j.is_object()) return fail(error, "/", "expected an object");
    if (auto units = j.find("units"); units != j.end()) {
        if (!units->is_object()) return fail(error, "/units", "expected an object");
        for (auto& [role, id] : units->items()) {
            if (!id.is_string() || id.get<std::string>().empty())
                return fail(error, "/units/" + role, "expected a unit id");
            s.units[role] = id.get<std::string>();
        }
    }
    if (auto inv = j.find("inventory"); inv != j.end()) {
        if (!inv->is_object()) return fail(error, "/inventory", "expected an object");
        for (auto& [id, format] : inv->items()) {
            AdFormat f{};
            if (!readFormat(format, "/inventory/" + id, f, error)) return false;
            s.inventory[id] = f;
        }
    }
    // The || stops at the first failure, so error describes that member and is not overwritten by
    // a later one.
    if (!readSeconds(j, "loadSeconds", 3600.0, s.loadSeconds, error) ||
        !readSeconds(j, "interstitialSeconds", maxInterstitialSeconds, s.interstitialSeconds,
                     error) ||
        !readSeconds(j, "rewardedSeconds", maxRewardedSeconds, s.rewardedSeconds, error))
        return false;
    if (auto list = j.find("creatives"); list != j.end()) {
        if (!list->is_array()) return fail(error, "/creatives", "expected a list");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& c = (*list)[i];
            // Counts from 0, so a missing sponsor in the second creative is reported as
            // "/creatives/1/sponsor".
            std::string where = "/creatives/" + std::to_string(i);
            if (!c.is_object()) return fail(error, where, "expected an object");
            AdCreative creative;
            // Pairs each JSON name with a pointer to the member it fills, so one loop body checks
            // all three texts; none of them may be missing or empty.
            for (auto [name, field] :
                 {std::pair{"sponsor", &creative.sponsor}, std::pair{"banner", &creative.banner},
                  std::pair{"fullScreen", &creative.fullScreen}}) {
                auto it = c.find(name);
                if (it == c.end() || !it->is_string() || it->get<std::string>().empty())
                    return fail(error, where + "/" + name, "expected a text");
                *field = it->get<std::string>();
            }
            s.creatives.push_back(std::move(creative));
        }
    }
    out = std::move(s);
    return true;
}

} // namespace kerbside
