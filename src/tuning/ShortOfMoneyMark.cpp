/*
 * Compares the number in a label with the wallet on each frame and recolours the label when the
 * answer changes. onStart has to run first, since it finds both ends and keeps the label's own
 * colour for onFrame to return to.
 */
#include "tuning/ShortOfMoneyMark.h"

#include "core/T_Money.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace kerbside {

void ShortOfMoneyMark::describe(TypeBuilder<ShortOfMoneyMark>& t) {
    t.field("shortColor", &ShortOfMoneyMark::shortColor);
    t.readout("marked", [](const ShortOfMoneyMark& m) { return m.marked_; });
}

// Digits are joined over anything between them, so "2,500 $" builds 2, 25, 250, 2500. Two separate
// numbers in one text would merge into one amount.
std::int64_t ShortOfMoneyMark::amountIn(const std::string& text) {
    std::int64_t amount = -1;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        // The first digit turns the "no digits" mark into a real amount, so "0" gives 0 and not
        // -1.
        if (amount < 0) amount = 0;
        // A label long enough to overflow is no price.
        if (amount > (INT64_MAX - 9) / 10) return -1;
        amount = amount * 10 + (c - '0');
    }
    return amount;
}

void ShortOfMoneyMark::onStart() {
    label_ = object().get<Text>();
    wallet_ = scene().findFirst<T_Money>(true);
    if (label_) ownColor_ = label_->color;
    if (!label_ || !wallet_)
        logging::warning("ShortOfMoneyMark on \"" + object().path() + "\": no " +
                         (label_ ? "wallet in the scene" : "Text on the object") +
                         "; the price is not marked");
}

void ShortOfMoneyMark::onFrame() {
    Text* text = label_.get();
    T_Money* wallet = wallet_.get();
    if (!text || !wallet) return;
    const std::int64_t amount = amountIn(text->text);
    // Amounts of -1 and 0 never count as short, and a wallet holding exactly the price is enough.
    const bool shortOfMoney = amount > 0 && wallet->totalMoney < amount;
    if (shortOfMoney != marked_) text->color = shortOfMoney ? shortColor : ownColor_;
    marked_ = shortOfMoney;
}

} // namespace kerbside
