// The wallet: starting money, the label, the immediate and counted changes, and the mends
// for overflow, a zero duration, overlapping changes and a count-up cut short.
#include "core/T_Money.h"

#include "support/test_world.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/assets.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <limits>

namespace kerbside {
namespace {

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

// Builds a small wallet without the garage scene. Everything the tests compare is either the
// running total in the component or the total in the store, and the two may differ while a reward
// is counting up.
class WalletTest : public ::testing::Test {
protected:
    // A started wallet with a label, in a fresh scene.
    T_Money& startWallet() {
        // Each call opens a new scene while the store stays, so a second call in one test acts as
        // a restart. Store values meant for the start must be set beforehand.
        Scene& scene = w.emptyScene();
        Object& label = scene.createObject("Label");
        text = &label.add<Text>();
        Object& o = scene.createObject("Wallet");
        source = &o.add<AudioSource>();
        source->playOnAwake = false;
        wallet = &o.add<T_Money>();
        wallet->totalMoneyText = text;
        wallet->buyClip = w.assets.get<AudioClip>("audio/purchase.wav");
        wallet->errorClip = w.assets.get<AudioClip>("audio/refusal.wav");
        // The wallet starts in this frame, so its label and clips have to be assigned above it.
        w.frames(1);
        return *wallet;
    }
    // Reads 0 when the key has never been written, as the first test shows.
    int stored() const { return w.store->getInt("totalMoneyKey"); }

    test::TestWorld w;
    T_Money* wallet = nullptr;
    AudioSource* source = nullptr;
    Text* text = nullptr;
};

TEST_F(WalletTest, FreshInstallPaysTheStartingMoneyOnce) {
    EXPECT_EQ(stored(), 0);
    startWallet();
    EXPECT_EQ(stored(), 9500);
    EXPECT_EQ(w.store->getInt("FirstRunMoney"), 3);
    EXPECT_EQ(text->text, "9,500 $");

    // A different amount before the restart proves that the starting money is not paid again:
    // FirstRunMoney is already 3, so 700 stays.
    w.store->setInt("totalMoneyKey", 700);
    startWallet();
    EXPECT_EQ(wallet->GetMoney(), 700);
    EXPECT_EQ(text->text, "700 $");
}

TEST_F(WalletTest, TestSwitchSetsTheTestAmountAtEveryStart) {
    w.store->setInt("totalMoneyKey", 5);
    // Marks the first payment as done, so only the test switch can explain the jump from 5.
    w.store->setInt("FirstRunMoney", 3);
    Scene& scene = w.emptyScene();
    // This wallet has neither a label nor an AudioSource, and the test amount must be set all the
    // same.
    auto& t = scene.createObject("Wallet").add<T_Money>();
    t.testMoneyTake = true;
    w.frames(1);
    EXPECT_EQ(stored(), 93424000);
    EXPECT_EQ(t.GetMoney(), 93424000);
}

TEST_F(WalletTest, NegativeOrZeroSetMoneyLandsBeforeItReturns) {
    w.store->setInt("FirstRunMoney", 3);
    w.store->setInt("totalMoneyKey", 30000);
    startWallet();
    // 30000 - 25000 = 5000, read without running a frame: a deduction is not animated, so a
    // purchase is stored before the next line of the caller.
    wallet->SetMoney(-25000);
    EXPECT_EQ(wallet->GetMoney(), 5000);
    EXPECT_EQ(stored(), 5000);
    wallet->SetMoney(0);
    EXPECT_EQ(stored(), 5000);
    EXPECT_EQ(text->text, "5,000 $");
}

TEST_F(WalletTest, PositiveSetMoneyCountsUpAndStoresOnceWithExactlyTheTarget) {
    w.store->setInt("FirstRunMoney", 3);
    w.store->setInt("totalMoneyKey", 1000);
    startWallet();
    // The 5000 is spread over about 60 frames, roughly 83 per frame, from 1000 up to 6000.
    wallet->SetMoney(5000);
    int frames = 0, storeChanges = 0, last = stored();
    while (wallet->GetMoney() < 6000 && frames < 200) {
        int before = wallet->GetMoney();
        w.frames(1);
        ++frames;
        int step = wallet->GetMoney() - before;
        // The last step only covers what is left, so it is exempt from the size check.
        if (wallet->GetMoney() < 6000) {
            EXPECT_NEAR(step, 83, 1);
        }
        // The store is compared after each frame to catch intermediate writes. It should change
        // once, from 1000 straight to 6000.
        if (stored() != last) {
            ++storeChanges;
            last = stored();
        }
    }
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_EQ(wallet->GetMoney(), 6000);
    EXPECT_EQ(stored(), 6000);
    EXPECT_EQ(storeChanges, 1);
    // Extra frames after landing must add nothing more.
    w.frames(5);
    EXPECT_EQ(wallet->GetMoney(), 6000);
}

TEST_F(WalletTest, ZeroOrNegativeDurationLandsAtOnce) {
    w.store->setInt("FirstRunMoney", 3);
    // With no positive duration there is nothing to spread the amount over, so 100 + 400 must be
    // there without a frame being run.
    for (float speed : {0.0f, -1.0f}) {
        w.store->setInt("totalMoneyKey", 100);
        startWallet();
        wallet->increaseSpeed = speed;
        wallet->SetMoney(400);
        EXPECT_EQ(wallet->GetMoney(), 500) << speed;
        EXPECT_EQ(stored(), 500) << speed;
    }
}

TEST_F(WalletTest, TotalsSaturateInsteadOfOverflowing) {
    w.store->setInt("FirstRunMoney", 3);
    w.store->setInt("totalMoneyKey", intMax - 10);
    startWallet();
    // intMax - 10 + 100 does not fit in an int, so the total stops at intMax.
    wallet->ChangeMoney(100);
    EXPECT_EQ(stored(), intMax);
    // A reward on a full wallet takes the counting path, so saturation is checked there too, after
    // enough time for it to end.
    wallet->SetMoney(intMax);
    w.seconds(2);
    EXPECT_EQ(wallet->GetMoney(), intMax);
    EXPECT_EQ(stored(), intMax);

    // intMax + intMin is -1, still in range. The second change would go below the range and stops
    // at intMin, and SetMoney with a negative amount keeps it there.
    wallet->ChangeMoney(intMin);
    wallet->ChangeMoney(intMin);
    wallet->SetMoney(intMin);
    EXPECT_EQ(stored(), intMin);
    // The smallest int has no positive counterpart, and here the label shows it without the
    // thousands separators used for positive totals.
    EXPECT_EQ(text->text, "-2147483648 $");
}

TEST_F(WalletTest, ChangesDuringACountUpAllSurvive) {
    w.store->setInt("FirstRunMoney", 3);
    w.store->setInt("totalMoneyKey", 30000);
    startWallet();
    wallet->SetMoney(5000);
    // 20 of about 60 frames leaves the count-up unfinished, so the next three changes all land in
    // the middle of it.
    w.frames(20);
    wallet->ChangeMoney(-1000); // a purchase while the reward counts up
    wallet->SetMoney(300);      // a second reward on top
    wallet->SetMoney(-200);
    w.seconds(2);
    // 30000 + 5000 - 1000 + 300 - 200 = 34100: a change during a count-up must neither replace nor
    // drop what is still outstanding.
    EXPECT_EQ(wallet->GetMoney(), 30000 + 5000 - 1000 + 300 - 200);
    EXPECT_EQ(stored(), 34100);
}

TEST_F(WalletTest, ACountUpCutShortBySceneChangeStillStoresTheFullTotal) {
    w.store->setInt("FirstRunMoney", 3);
    w.store->setInt("totalMoneyKey", 1000);
    startWallet();
    wallet->SetMoney(5000);
    w.frames(10);
    // Makes sure the scene really ends before the count-up does; otherwise the store check would
    // prove nothing.
    ASSERT_LT(wallet->GetMoney(), 6000);
    w.emptyScene("Next"); // the garage ends mid count-up
    // Only the store is read from here on, because the wallet ended with its scene.
    EXPECT_EQ(stored(), 6000);
}

TEST_F(WalletTest, DeactivatingTheWalletLandsTheRestAtOnce) {
    w.store->setInt("FirstRunMoney", 3);
    startWallet();
    wallet->SetMoney(500);
    // No frame follows, so the outstanding 500 has to be added and stored while the object is
    // being switched off.
    wallet->object().setActive(false);
    EXPECT_EQ(wallet->GetMoney(), 500);
    EXPECT_EQ(stored(), 500);
    // Switching the wallet on again must not resume the old count-up, which would pay part of the
    // reward twice.
    wallet->object().setActive(true);
    w.seconds(2);
    EXPECT_EQ(wallet->GetMoney(), 500);
}

TEST_F(WalletTest, DeleteDataClearsTheStoreEveryFrameWhileSet) {
    startWallet();
    wallet->deletedata = true;
    w.frames(1);
    EXPECT_TRUE(w.store->entries().empty());
    // A key written after the first wipe disappears as well, so the clearing repeats and is not a
    // single event.
    w.store->setInt("Startgame", 1);
    w.frames(1);
    EXPECT_FALSE(w.store->hasKey("Startgame"));
}

TEST_F(WalletTest, PlayAudioPicksThePurchaseOrRefusalClip) {
    startWallet();
    // The fixture never assigns audioSource; the wallet finds the one on its own object when it
    // starts.
    ASSERT_EQ(wallet->audioSource, source);
    wallet->PlayAudio(0);
    EXPECT_EQ(source->lastOneShot(), wallet->buyClip);
    // 0 chose the purchase clip; 7 shows that another number ends at the refusal clip.
    wallet->PlayAudio(7);
    EXPECT_EQ(source->lastOneShot(), wallet->errorClip);
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_EQ(source->activeOneShots(), 2); // the refusal overlaps the purchase sound
}

} // namespace
} // namespace kerbside
