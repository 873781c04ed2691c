#pragma once
// The controls panel: every action with its keyboard key and gamepad input, each a button
// that waits for the next press ("press a key", Esc cancels) and binds it. An input another
// action already uses is swapped over, and the panel says so; reset puts every default back.
// The rows are made when the panel starts, so a new action shows without a data change.

#include "platform/data/type_builder_fwd.h"
#include "platform/input/bindings.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <array>
#include <optional>
#include <string>

namespace kerbside {

class Object;
class Slider;
class Text;

class ControlsPanel : public Component {
public:
    Ref<Object> rows;           // where the rows are made; this object when unset
    Ref<Text> statusText;       // the prompt while waiting, and what the last change did
    Ref<Slider> deadZoneSlider; // 0..0.9 of a stick's travel
    Ref<Slider> sensitivitySlider;

    // Waits for the next key (or gamepad input) for the action at `index` of the table.
    void CaptureKey(int index);
    void CapturePad(int index);
    void CancelCapture();
    // Every action, the dead zone and the sensitivity back to their defaults.
    void Reset();

    bool capturing() const { return capture_.has_value(); }

    void onStart() override;
    void onDisable() override;
    void onFrame() override;

    static void describe(TypeBuilder<ControlsPanel>& t);

private:
    struct Row {
        Ref<Text> key;
        Ref<Text> pad;
    };
    struct Capture {
        Action action;
        bool pad;
    };

    void makeRows();
    void capture(int index, bool pad);
    void bind(const std::string& input);
    void showStatus(std::string text);
    void refresh();
    void syncSliders();
    Bindings& bindings() const;

    std::array<Row, kActionCount> rows_{};
    std::optional<Capture> capture_;
    std::string status_;
    bool made_ = false;
};

// How the panel names an input: "LEFT SHIFT", "RT", "LS LEFT"; "-" for none.
std::string inputDisplayName(const std::string& input, bool pad);

} // namespace kerbside
