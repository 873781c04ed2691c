/*
 * Builds one row per action at start, then runs a small two-state machine each frame: idle, or
 * waiting for an input to bind. A click on a key or pad button enters the waiting state through
 * capture(), and the frame hook leaves it by binding the first suitable press or by cancelling.
 * The bindings object of the platform holds the actual assignments and the slider values; this
 * code writes changes to it and redraws the rows from it each frame. The input system's capturing
 * flag is raised with the waiting state and lowered on both ways out.
 */
#include "settings/ControlsPanel.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"
#include "settings/GameLanguage.h"
#include "settings/Say.h"

#include <cctype>
#include <cstddef>
#include <utility>

namespace kerbside {

namespace {

const glm::vec4 kLabel{0.85f, 0.88f, 0.92f, 1.0f};
const glm::vec4 kBound{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kWaiting{1.0f, 0.84f, 0.25f, 1.0f};
const glm::vec4 kConflict{1.0f, 0.36f, 0.32f, 1.0f};
const glm::vec4 kButton{0.18f, 0.23f, 0.29f, 1.0f};

// Two columns of rows, in reference pixels from the centre of the rows' object: every action
// has a row of its own, the rows closing up (from 50 pixels) to stay above the status line.
constexpr int kRowsPerColumn = static_cast<int>(kActionCount + 1) / 2;
constexpr float kTopRow = 300.0f;
constexpr float kLowestRow = -252.0f;
// Twelve rows in a column keep the full 50 pixels, while thirteen share 552 pixels over 12 gaps
// and get 46. A column needs at least two rows, or the divisor is zero.
constexpr float kRowHeight = std::min(50.0f, (kTopRow - kLowestRow) / (kRowsPerColumn - 1));
constexpr float kColumnCentre[2] = {-380.0f, 330.0f};

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string say(const std::string& english) {
    // With no language component alive the English text is returned unchanged.
    if (const GameLanguage* language = GameLanguage::gl.get()) return language->Say(english);
    return english;
}

RectTransform& place(Object& o, glm::vec2 offset, glm::vec2 size) {
    auto& rt = o.add<RectTransform>();
    rt.offset = offset;
    rt.size = size;
    return rt;
}

} // namespace

std::string inputDisplayName(const std::string& input, bool pad) {
    if (input.empty()) return "-";
    if (!pad) return upper(input);
    // A stick axis carries a sign, so its two directions are separate inputs with separate names:
    // "-leftx" shows as "LS LEFT" and "+leftx" as "LS RIGHT".
    static const std::pair<const char*, const char*> names[] = {
        {"lefttrigger", "LT"},      {"righttrigger", "RT"},   {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},    {"leftstick", "L3"},      {"rightstick", "R3"},
        {"dpup", "D-PAD UP"},       {"dpdown", "D-PAD DOWN"}, {"dpleft", "D-PAD LEFT"},
        {"dpright", "D-PAD RIGHT"}, {"-leftx", "LS LEFT"},    {"+leftx", "LS RIGHT"},
        {"-lefty", "LS UP"},        {"+lefty", "LS DOWN"},    {"-rightx", "RS LEFT"},
        {"+rightx", "RS RIGHT"},    {"-righty", "RS UP"},     {"+righty", "RS DOWN"},
    };
    for (auto [name, shown] : names)
        if (input == name) return shown;
    return upper(input); // a, b, x, y, back, start, guide
}

void ControlsPanel::describe(TypeBuilder<ControlsPanel>& t) {
    t.field("rows", &ControlsPanel::rows);
    t.field("statusText", &ControlsPanel::statusText);
    t.field("deadZoneSlider", &ControlsPanel::deadZoneSlider);
    t.field("sensitivitySlider", &ControlsPanel::sensitivitySlider);
    t.method("CaptureKey", &ControlsPanel::CaptureKey);
    t.method("CapturePad", &ControlsPanel::CapturePad);
    t.method("CancelCapture", &ControlsPanel::CancelCapture);
    t.method("Reset", &ControlsPanel::Reset);
}

Bindings& ControlsPanel::bindings() const {
    return world().platform().bindings;
}

void ControlsPanel::onStart() {
    // The rows must exist before refresh() writes into them at the end. The sliders are synced
    // without notifying, so showing the current values does not send them back through the
    // listeners attached below.
    makeRows();
    if (Slider* s = deadZoneSlider.get())
        s->onValueChanged.addListener([this](float v) { bindings().setDeadZone(store(), v); });
    if (Slider* s = sensitivitySlider.get())
        s->onValueChanged.addListener(
            [this](float v) { bindings().setSteerSensitivity(store(), v); });
    syncSliders();
    refresh();
}

void ControlsPanel::makeRows() {
    // A second start must not add a second set of rows.
    if (made_) return;
    made_ = true;
    Object* parent = rows.get();
    if (!parent) parent = &object();
    const auto& table = actionTable();
    // The table position also indexes rows_, which has kActionCount slots, so the table must not
    // be longer than that.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ActionInfo& info = table[i];
        // The first column fills from top to bottom before the second begins. With five rows per
        // column, index 7 lands in column 1, row 2, at y = 300 - 2 * 50 = 200.
        const int column = static_cast<int>(i) / kRowsPerColumn;
        const float x = kColumnCentre[column % 2];
        const float y =
            kTopRow - static_cast<float>(static_cast<int>(i) % kRowsPerColumn) * kRowHeight;
        Object& row = scene().createObject(std::string(info.id), parent);
        place(row, {x, y}, {670.0f, kRowHeight});

        Object& label = scene().createObject("Label", &row);
        auto& lrt = place(label, {-150.0f, 0.0f}, {300.0f, kRowHeight});
        lrt.anchorMin = lrt.anchorMax = glm::vec2(0.5f);
        auto& lt = label.add<Text>();
        lt.text = std::string(info.label);
        lt.fontSize = 26.0f;
        lt.color = kLabel;
        lt.alignment = TextAlign::Left;
        // Say rewrites the label in the current language each frame. The key and pad texts get no
        // such component, because refresh() writes those and the two would overwrite each other.
        label.add<Say>().defaultText = std::string(info.label);

        const int index = static_cast<int>(i);
        auto makeInput = [&](const char* name, float cx, float width, bool pad) -> Text& {
            Object& o = scene().createObject(name, &row);
            place(o, {cx, 0.0f}, {width, kRowHeight - 8.0f});
            auto& img = o.add<Image>();
            img.color = kButton;
            img.cornerRadius = 8.0f;
            // The listener outlives this loop, so it takes copies of the index and the pad flag
            // rather than references to locals.
            o.add<Button>().onClick.addListener([this, index, pad] { capture(index, pad); });
            auto& text = o.add<Text>();
            text.fontSize = 24.0f;
            text.bold = true;
            return text;
        };
        rows_[i].key = &makeInput("Key", 95.0f, 170.0f, false);
        rows_[i].pad = &makeInput("Pad", 280.0f, 180.0f, true);
    }
}

void ControlsPanel::CaptureKey(int index) {
    capture(index, false);
}

void ControlsPanel::CapturePad(int index) {
    capture(index, true);
}

void ControlsPanel::capture(int index, bool pad) {
    const auto& table = actionTable();
    // CaptureKey and CapturePad are also registered by name and can bring in an arbitrary index; a
    // bad one is logged and leaves a capture already in progress as it was.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
        logging::warning(object().path() + ": ControlsPanel has no action " +
                         std::to_string(index) + " (0.." + std::to_string(table.size() - 1) + ")");
        return;
    }
    // Starting on another row while already waiting just replaces the target, so one action at
    // most waits at a time.
    capture_ = Capture{table[static_cast<std::size_t>(index)].action, pad};
    world().platform().input.setCapturing(true);
    const std::string label = say(std::string(table[static_cast<std::size_t>(index)].label));
    showStatus(say(pad ? "PRESS A BUTTON" : "PRESS A KEY") + ": " + label + "   (" +
               say("Esc cancels") + ")");
}

void ControlsPanel::CancelCapture() {
    // Leaving early when nothing waits keeps the message about the last change on screen, since
    // the code below clears the status line.
    if (!capture_) return;
    capture_.reset();
    world().platform().input.setCapturing(false);
    showStatus("");
}

void ControlsPanel::Reset() {
    // A capture left open would let the next press change a binding just reset. It also has to
    // come before the final message, because cancelling empties the status line.
    CancelCapture();
    bindings().resetToDefaults(store());
    syncSliders();
    showStatus(say("Every control is back to its default."));
}

void ControlsPanel::bind(const std::string& input) {
    // Requires a capture in progress, which onFrame checks before calling. The copy is needed
    // because the reset on the next line destroys the stored value.
    const Capture c = *capture_;
    capture_.reset();
    world().platform().input.setCapturing(false);
    Bindings& b = bindings();
    // A non-null result names the action that held this input before and took part in the swap.
    const ActionInfo* swapped =
        c.pad ? b.setPad(store(), c.action, input) : b.setKey(store(), c.action, input);
    const std::string what =
        say(std::string(actionInfo(c.action).label)) + ": " + inputDisplayName(input, c.pad);
    if (swapped) {
        // Read after the set, so this is the input the other action holds now, not the one it gave
        // up.
        const std::string& given = c.pad ? b.pad(swapped->action) : b.key(swapped->action);
        showStatus(what + "   " + say("Swapped with") + " " + say(std::string(swapped->label)) +
                   ": " + inputDisplayName(given, c.pad));
    } else {
        showStatus(what);
    }
}

void ControlsPanel::onFrame() {
    // Esc is looked for among all keys of the frame before anything is bound, so it wins over a
    // key pressed with it and cannot itself become a binding here. Closing the panel sits in the
    // other branch, so the Esc that cancels a capture does not also close the panel in that frame.
    if (capture_) {
        Input& input = world().platform().input;
        // Esc cancels, from the keyboard or while waiting for the pad.
        bool cancelled = false;
        for (const std::string& key : input.keysPressed())
            if (key == "escape") cancelled = true;
        if (cancelled) {
            CancelCapture();
        } else if (!capture_->pad && !input.keysPressed().empty()) {
            // When several keys go down in one frame, the first in the list is bound and the rest
            // are ignored.
            bind(input.keysPressed().front());
        } else if (capture_->pad && !input.padPressed().empty()) {
            bind(input.padPressed().front());
        } else {
            input.setCapturing(true); // held for as long as the panel waits
        }
    } else {
        // Esc closes the panel as CLOSE does; in a drive the same press leaves the pause, so
        // the panel never stays over a running game.
        for (const std::string& key : world().platform().input.keysPressed())
            if (key == "escape") object().setActive(false);
    }
    // Redrawing each frame makes the rows follow the bindings whatever changed them, a swap or a
    // reset included.
    refresh();
}

void ControlsPanel::onDisable() {
    // A closed panel waits for nothing.
    CancelCapture();
}

void ControlsPanel::showStatus(std::string text) {
    status_ = std::move(text);
    if (Text* t = statusText.get()) t->text = status_;
}

void ControlsPanel::syncSliders() {
    // A notifying set would run the listeners from onStart and write the value just read back to
    // the store.
    if (Slider* s = deadZoneSlider.get()) s->setValueWithoutNotify(bindings().deadZone());
    if (Slider* s = sensitivitySlider.get())
        s->setValueWithoutNotify(bindings().steerSensitivity());
}

void ControlsPanel::refresh() {
    const Bindings& b = bindings();
    const auto& table = actionTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Action a = table[i].action;
        for (bool pad : {false, true}) {
            Text* t = (pad ? rows_[i].pad : rows_[i].key).get();
            if (!t) continue;
            // Matches both the action and the device, so only the clicked button shows "...", not
            // its neighbour in the same row.
            const bool waiting = capture_ && capture_->action == a && capture_->pad == pad;
            const bool clash = pad ? b.padConflict(a) != nullptr : b.keyConflict(a) != nullptr;
            t->text = waiting ? "..." : inputDisplayName(pad ? b.pad(a) : b.key(a), pad);
            // Waiting takes precedence over a conflict. Keys and pad inputs are checked apart, so
            // one button of a row can be marked while the other is not.
            t->color = waiting ? kWaiting : clash ? kConflict : kBound;
        }
    }
}

} // namespace kerbside
