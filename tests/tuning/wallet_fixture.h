#pragma once
// A garage wallet for the tuning tests, holding a given amount, with its audio source so the
// purchase and refusal sounds can be told apart.

#include "core/T_Money.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "support/test_world.h"

#include <string>

namespace kerbside::test {

struct WalletFixture {
    T_Money* wallet = nullptr;
    AudioSource* source = nullptr;

    // Presets the money (no first-run pay) and adds the wallet to `scene`; it starts with the
    // scene's next frame.
    void add(TestWorld& tw, Scene& scene, int money) {
        tw.store->setInt("FirstRunMoney", 3);
        tw.store->setInt("totalMoneyKey", money);
        Object& o = scene.createObject("Wallet");
        source = &o.add<AudioSource>();
        source->playOnAwake = false;
        wallet = &o.add<T_Money>();
        wallet->buyClip = tw.assets.get<AudioClip>("audio/purchase.wav");
        wallet->errorClip = tw.assets.get<AudioClip>("audio/refusal.wav");
    }
    // "buy", "error" or "" for the last sound the wallet played.
    std::string lastSound() const {
        AudioClip* last = source->lastOneShot();
        return !last ? "" : last == wallet->buyClip ? "buy" : "error";
    }
    int sounds() const { return source->oneShotCount(); }
};

} // namespace kerbside::test
