#pragma once
// The wallet: the player's money while a scene runs, kept under "totalMoneyKey", shown on a
// label, counted up over a short time for rewards, with the purchase and refusal sounds and
// the not-enough-money window the garage opens.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/sequence.h"

#include <cstdint>
#include <string>

namespace kerbside {

class Object;
class Text;
class AudioSource;
class AudioClip;

class T_Money : public Component {
public:
    int totalMoney = 0;
    Ref<Text> totalMoneyText;
    Ref<Object> showbuycoinWindow;
    Ref<AudioSource> audioSource; // the one on the wallet's object, found at start
    AudioClip* buyClip = nullptr;
    AudioClip* errorClip = nullptr;
    bool testMoneyTake = false;
    bool deletedata = false;
    float increaseSpeed = 1.0f; // seconds over which a positive amount is counted up

    static constexpr int startingMoney = 9500;
    static constexpr int testMoney = 93424000;

    // Immediate: adds value (may be negative), refreshes the label and stores the total.
    void ChangeMoney(int value);
    // Counts a positive value up over increaseSpeed seconds; 0 or less lands at once.
    void SetMoney(int value);
    int GetMoney() const { return totalMoney; }
    void UpdateDisplay();
    // 0 plays the purchase clip, anything else the refusal clip.
    void PlayAudio(int id);

    // What the wallet will hold once every running count-up has finished.
    int settledTotal() const;
    // Amount still being counted up.
    std::int64_t pendingCountUp() const { return pending_; }

    void onStart() override;
    void onFrame() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<T_Money>& t);

private:
    Sequence IncreaseMoneyWithSpeed(int value);
    void addSaturated(std::int64_t amount);
    void storeTotal();
    // Lands whatever a count-up cut short had not added yet.
    void settlePending();

    std::int64_t pending_ = 0;
};

} // namespace kerbside
