/*
 * Puts a device or stored value on the dropdown or field of the same object without notifying, and
 * writes a dropdown's choice back to the store. show() runs at start, on each enable and when
 * called by name, while onFrame() reads the device again each frame to keep the Auto label
 * current. Problems are logged with the object's path.
 */
#include "platform/ui/setting_view.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/store/store.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

#include <cmath>

namespace kerbside {

void SettingView::show() {
    auto* dropdown = object().get<Dropdown>();
    auto* field = object().get<InputField>();
    // One flag serves every problem found here, so after the first message the later ones stay
    // silent, even those of another kind.
    auto complain = [&](const std::string& why) {
        if (!warned_) logging::error("SettingView on \"" + object().path() + "\": " + why);
        warned_ = true;
    };
    if (!setting.empty()) {
        if (setting != "quality") return complain("no setting \"" + setting + "\" (quality)");
        if (!dropdown) return complain("the quality needs a Dropdown on the same object");
        dropdown->setValueWithoutNotify(world().platform().device->qualityChoice());
        // Fills the label at once, without waiting for the next frame.
        onFrame();
        return;
    }
    if (key.empty()) return complain("neither a setting nor a key is given");
    if (dropdown) {
        // With nothing stored under the key, the control keeps the value it already has.
        if (store().hasKey(key)) dropdown->setValueWithoutNotify(store().getInt(key));
    } else if (field) {
        if (store().hasKey(key)) {
            std::string value = store().getString(key);
            field->setTextWithoutNotify(value == emptyValue ? std::string() : value);
        }
    } else {
        complain("no Dropdown or InputField on the same object");
    }
}

void SettingView::onFrame() {
    Text* label = autoText.get();
    if (!label || setting != "quality") return;
    const Device& device = *world().platform().device;
    if (!device.qualityIsAuto()) {
        label->text.clear();
        return;
    }
    auto* dropdown = object().get<Dropdown>();
    int level = device.qualityLevel();
    // The cast turns a negative level into a huge index, so it fails the bound as well and the
    // number is shown instead of a name.
    std::string name = dropdown && std::size_t(level) < dropdown->options.size()
                           ? dropdown->optionText(level)
                           : std::to_string(level);
    // Rounded, not cut off: a render scale of 0.666 reads 67 %.
    label->text =
        name + " \u00b7 " + std::to_string(int(std::lround(device.renderScale() * 100))) + " %";
}

void SettingView::keep(int value) {
    if (key.empty()) {
        logging::error("SettingView on \"" + object().path() + "\": Keep needs a key");
        return;
    }
    store().setInt(key, value);
}

void SettingView::describe(TypeBuilder<SettingView>& t) {
    t.field("setting", &SettingView::setting);
    t.field("key", &SettingView::key);
    t.field("autoText", &SettingView::autoText);
    t.field("emptyValue", &SettingView::emptyValue);
    t.method("Show", &SettingView::show);
    t.method("Keep", &SettingView::keep);
}

} // namespace kerbside
