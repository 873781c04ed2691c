#pragma once
// A price label that turns the short-of-money colour while the wallet holds less than the
// amount it shows, so the player sees before pressing BUY that it will be refused. The amount
// is the digits of the label's own text ("2,500 $", "Keep this stance for 2,500 $"); a label
// without digits ("Completed") keeps its own colour.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace kerbside {

class T_Money;
class Text;

class ShortOfMoneyMark : public Component {
public:
    glm::vec4 shortColor{1.0f, 0.42f, 0.35f, 1.0f};

    // The amount a text shows, or -1 when it holds no digits.
    static std::int64_t amountIn(const std::string& text);
    bool marked() const { return marked_; }

    void onStart() override;
    void onFrame() override;
    static void describe(TypeBuilder<ShortOfMoneyMark>& t);

private:
    Ref<Text> label_;
    Ref<T_Money> wallet_;
    glm::vec4 ownColor_{1.0f};
    bool marked_ = false;
};

} // namespace kerbside
