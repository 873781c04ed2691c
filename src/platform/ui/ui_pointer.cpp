/*
 * Turns the pointer and keys of each update into actions on controls. An update first finds the
 * modal panel, then the topmost control under the pointer, then the open dropdown list, and only
 * then handles press, drag, release and keys, as each step relies on the ones before. What is
 * pressed, focused or open is remembered by id and looked up again at each use, because bindings
 * may hide or destroy objects in between. A press chooses the control, and a release on that same
 * control acts.
 */
#include "platform/ui/ui_pointer.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/modal_panels.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

namespace {

bool live(const Component* c) {
    return c && c->enabled();
}

// Null for an object that is gone, destroyed or hidden, so callers treat all three alike. The cast
// requires that the id came from an Object.
Object* objectOf(Id id) {
    auto* o = static_cast<Object*>(IdTable::lookup(id));
    return o && !o->destroyed() && o->activeInHierarchy() ? o : nullptr;
}

Rect rectOf(const Object& o, glm::vec2 screen) {
    auto* rt = o.get<RectTransform>();
    return rt ? rt->screenRect(screen) : Rect{};
}

} // namespace

// Does not ask for interactable: a greyed control still takes the press, and the actions check the
// flag themselves.
bool isControl(const Object& o) {
    return live(o.get<Button>()) || live(o.get<Slider>()) || live(o.get<Toggle>()) ||
           live(o.get<Dropdown>()) || live(o.get<InputField>());
}

bool takesPointer(const Object& o) {
    auto* img = o.get<Image>();
    return isControl(o) || (live(img) && img->raycastTarget);
}

// Insets the track by the knob's radius so the knob stays inside at both ends. A rectangle 200
// wide and 40 high gives a radius of 18 and a track from 18 to 182.
SliderTrack UiPointer::sliderTrack(const Rect& r) {
    SliderTrack t;
    float h = r.size().y;
    t.thickness = std::max(6.0f, h * 0.28f);
    t.knobRadius = std::max(t.thickness * 1.1f, h * 0.45f);
    t.x0 = r.min.x + t.knobRadius;
    t.x1 = std::max(t.x0, r.max.x - t.knobRadius);
    t.y = r.center().y;
    return t;
}

// Opens downwards if the list fits there or there is at least as much room as above, otherwise
// upwards. A dropdown 40 high gets rows of 36, so five options want 188; with 100 of room on the
// better side the rows shrink to (100 - 8) / 5 = 18.4.
Rect UiPointer::listRectFor(const Rect& dropdown, int options, float screenHeight,
                            float& rowHeight) {
    float px = std::clamp(dropdown.size().y * 0.45f, 12.0f, 64.0f);
    rowHeight = std::max(px * 1.6f, 36.0f);
    const float gap = 4.0f, pad = 4.0f;
    int n = std::max(options, 1);
    float below = dropdown.min.y - gap, above = screenHeight - dropdown.max.y - gap;
    float want = rowHeight * n + pad * 2.0f;
    bool down = want <= below || below >= above;
    float room = std::max(down ? below : above, 0.0f);
    if (want > room) { // squeeze the rows rather than run off the screen
        rowHeight = std::max((room - pad * 2.0f) / n, 1.0f);
        want = rowHeight * n + pad * 2.0f;
    }
    Rect r;
    r.min.x = dropdown.min.x;
    r.max.x = dropdown.max.x;
    if (down) {
        r.max.y = dropdown.min.y - gap;
        r.min.y = r.max.y - want;
    } else {
        r.min.y = dropdown.max.y + gap;
        r.max.y = r.min.y + want;
    }
    return r;
}

Object* UiPointer::modal() const {
    return objectOf(modal_);
}

bool UiPointer::blocked(const Object& o) const {
    Object* m = modal();
    return m && !insidePanel(o, *m);
}

// Parents come before children and later hits overwrite earlier ones, leaving the one drawn last.
// A miss on the parent does not stop the walk, since children may reach outside it. Needs modal_
// to be current, as blocked reads it.
void UiPointer::findTop(Object& o, glm::vec2 screen) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    if (takesPointer(o) && !blocked(o) && rectOf(o, screen).contains(pointer_)) top_ = o.id();
    for (Object* child : o.children())
        if (!child->get<Canvas>()) findTop(*child, screen);
}

void UiPointer::placeList(glm::vec2 screen) {
    hoveredOption_ = -1;
    Object* o = objectOf(openList_);
    auto* dd = o ? o->get<Dropdown>() : nullptr;
    // A list closes by itself once its dropdown can no longer be used.
    if (!dd || !live(dd) || !dd->interactable || dd->options.empty() || blocked(*o)) {
        openList_ = {};
        return;
    }
    int n = static_cast<int>(dd->options.size());
    listRect_ = listRectFor(rectOf(*o, screen), n, screen.y, rowHeight_);
    if (listRect_.contains(pointer_) && rowHeight_ > 0.0f) {
        // Rows count downwards while y grows upwards; the 4 matches the padding in listRectFor.
        // With the top at 500, rows of 36 and the pointer at 440, 56 / 36 gives row 1.
        float fromTop = listRect_.max.y - 4.0f - pointer_.y;
        int row = static_cast<int>(std::floor(fromTop / rowHeight_));
        hoveredOption_ = row >= 0 && row < n ? row : -1;
    }
    // Off the rows, the highlight falls back to the keyboard's choice, clamped in case the options
    // shrank.
    if (hoveredOption_ < 0) hoveredOption_ = std::clamp(keyOption_, 0, n - 1);
}

void UiPointer::update(Scene& scene, glm::vec2 screen, glm::vec2 pointer, bool down,
                       std::span<const UiKey> keys) {
    pointer_ = pointer;
    Object* modal = topModalPanel(scene);
    modal_ = modal ? modal->id() : Id{};

    top_ = {};
    for (Canvas* canvas : canvasesInDrawOrder(scene))
        findTop(canvas->object(), screen);
    // An icon or a label inside a control counts as the control.
    if (Object* t = objectOf(top_); t && !isControl(*t))
        for (const Object* p = t->parent(); p; p = p->parent())
            if (isControl(*p)) {
                top_ = p->id();
                break;
            }
    placeList(screen);
    // listRect_ keeps its old value after a list closes, so openList_ is asked first.
    overList_ = objectOf(openList_) && listRect_.contains(pointer_);
    // The list covers the controls beneath it.
    if (overList_) top_ = {};

    if (down && !wasDown_) press(screen);
    if (down && wasDown_) drag(screen);
    if (!down && wasDown_) release();
    wasDown_ = down;
    keysTo(keys);
    // Placed again because the steps above may have opened or closed a list.
    placeList(screen);

    // A modal panel claims the whole screen, and a held control keeps the pointer even when it
    // slides off.
    over_ = top_ || overList_ || modal_ || pressed_ || swallow_;
}

void UiPointer::press(glm::vec2 screen) {
    swallow_ = false;
    listPress_ = false;
    if (objectOf(openList_)) {
        if (overList_) {
            listPress_ = true;
        } else { // a press beside an open list only closes it
            openList_ = {};
            swallow_ = true;
        }
        return;
    }
    Object* o = objectOf(top_);
    pressed_ = o && isControl(*o) ? top_ : Id{};
    // Pressing anything but a control drops the focus.
    focused_ = pressed_;
    auto* slider = o ? o->get<Slider>() : nullptr;
    if (!slider || !live(slider)) return;
    SliderTrack t = sliderTrack(rectOf(*o, screen));
    // Clamped because the limits are public and may have moved past the stored value.
    float knobX = t.x0 + (t.x1 - t.x0) * std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
    // Held by the knob it keeps its place under the pointer; on the track it jumps there.
    grabOffset_ = std::abs(pointer_.x - knobX) <= t.knobRadius ? pointer_.x - knobX : 0.0f;
    // Applied at once, so a press on the track moves the knob without waiting for pointer
    // movement.
    drag(screen);
}

// With the knob at 100 and a press at 110 the offset is 10, so moving the pointer to 130 puts the
// knob at 120.
void UiPointer::drag(glm::vec2 screen) {
    Object* o = objectOf(pressed_);
    auto* slider = o ? o->get<Slider>() : nullptr;
    if (!slider || !live(slider) || !slider->interactable || blocked(*o)) return;
    SliderTrack t = sliderTrack(rectOf(*o, screen));
    // A rectangle too narrow for the knob has no track to divide by.
    if (t.x1 <= t.x0) return;
    float at = std::clamp((pointer_.x - grabOffset_ - t.x0) / (t.x1 - t.x0), 0.0f, 1.0f);
    slider->setValue(slider->minValue + at * (slider->maxValue - slider->minValue));
}

void UiPointer::release() {
    if (listPress_) {
        listPress_ = false;
        Object* o = objectOf(openList_);
        // Letting go outside the list chooses nothing and leaves it open.
        if (o && overList_ && hoveredOption_ >= 0) {
            openList_ = {};
            o->get<Dropdown>()->setValue(hoveredOption_);
        }
        return;
    }
    swallow_ = false;
    Id was = pressed_;
    // Cleared before any binding runs, while the local copy still serves the checks below.
    pressed_ = {};
    Object* o = objectOf(was);
    if (!o || was != top_ || blocked(*o)) return; // let go elsewhere: nothing happens
    if (auto* b = o->get<Button>(); live(b) && b->interactable) {
        b->click();
    } else if (auto* t = o->get<Toggle>(); live(t) && t->interactable) {
        t->setIsOn(!t->isOn());
    } else if (auto* d = o->get<Dropdown>(); live(d) && d->interactable && !d->options.empty()) {
        openList_ = openList_ == was ? Id{} : was;
        // Keyboard movement starts from the current choice.
        keyOption_ = d->value();
    }
}

void UiPointer::keysTo(std::span<const UiKey> keys) {
    if (Object* f = objectOf(focused_); !f || blocked(*f)) focused_ = {};
    for (UiKey k : keys) {
        // Looked up for each key, since the key before it may have opened or closed the list.
        // While open, the list takes every key.
        if (Object* o = objectOf(openList_)) {
            auto* d = o->get<Dropdown>();
            int n = static_cast<int>(d->options.size());
            if (k == UiKey::Escape) openList_ = {};
            if (k == UiKey::Up) keyOption_ = std::max(0, hoveredOption_ - 1);
            if (k == UiKey::Down) keyOption_ = std::min(n - 1, hoveredOption_ + 1);
            // Moves the highlight at once so several keys in one update add up: from row 1, two
            // Downs reach row 3 if it exists.
            if (k == UiKey::Up || k == UiKey::Down) hoveredOption_ = keyOption_;
            if (k == UiKey::Enter || k == UiKey::Space) {
                openList_ = {};
                d->setValue(hoveredOption_);
            }
            continue;
        }
        Object* o = objectOf(focused_);
        if (!o) return;
        if (auto* s = o->get<Slider>(); live(s) && s->interactable) {
            // A twentieth of the range: 0.05 for limits 0 and 1. Reversed limits give a negative
            // step, so Right still moves towards maxValue.
            float step = s->wholeNumbers ? 1.0f : (s->maxValue - s->minValue) / 20.0f;
            if (k == UiKey::Left || k == UiKey::Down) s->setValue(s->value() - step);
            if (k == UiKey::Right || k == UiKey::Up) s->setValue(s->value() + step);
        } else if (k == UiKey::Enter || k == UiKey::Space) {
            if (auto* b = o->get<Button>(); live(b) && b->interactable) {
                b->click();
            } else if (auto* t = o->get<Toggle>(); live(t) && t->interactable) {
                t->setIsOn(!t->isOn());
            } else if (auto* d = o->get<Dropdown>();
                       live(d) && d->interactable && !d->options.empty()) {
                openList_ = focused_;
                keyOption_ = d->value();
            }
        }
    }
}

} // namespace kerbside
