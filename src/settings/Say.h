#pragma once
// A translatable label: every frame its object's Text shows `defaultText` in the current
// language. Without a language component in the scene the English text shows as it is.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_system.h"

#include <string>

namespace kerbside {

class Text;

class Say : public Component {
public:
    std::string defaultText = "Default Text";
    Ref<Text> currentText; // the Text on the same object, found when the label starts

    void onCreate() override;
    // A label shown again speaks the current language before it is drawn.
    void onEnable() override { refresh(false); }
    void onFrame() override { refresh(true); }

    static void describe(TypeBuilder<Say>& t);

private:
    // `frame`: every start-up phase is done, so a missing language component is missing.
    void refresh(bool frame);
};

// Remembers that this scene's labels already said they have no language component, so the
// log gets that line once per scene rather than once per label and frame.
struct LanguageNotice : SceneSystem {
    explicit LanguageNotice(Scene&) {}
    bool told = false;
};

} // namespace kerbside
