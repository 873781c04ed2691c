#pragma once
// Who takes the pointer and the keys on the interface. Each frame it finds the element drawn
// topmost under the pointer (a shown modal panel holding everything outside it), then turns
// presses, drags, releases and keys into the controls' own operations: a button clicks on a
// release over itself, a slider follows the pointer from a press on its knob or its track,
// a toggle flips, a dropdown opens its list and takes an option. The desktop backend draws
// from the state kept here, so what is seen and what is hit never disagree.

#include "platform/scene/id_table.h"
#include "platform/ui/rect_transform.h"

#include <glm/glm.hpp>

#include <span>

namespace kerbside {

class Object;
class Scene;

enum class UiKey { Left, Right, Up, Down, Enter, Space, Escape };

// Where a slider's track runs and how big its knob is, in screen pixels.
struct SliderTrack {
    float x0 = 0.0f, x1 = 0.0f; // the knob's centre at the ends of the track
    float y = 0.0f;
    float knobRadius = 0.0f;
    float thickness = 0.0f;
};

class UiPointer {
public:
    // One frame. `pointer` is in screen pixels, origin bottom left; `down` whether the
    // primary button or touch is held; `keys` the presses of this frame.
    void update(Scene& scene, glm::vec2 screen, glm::vec2 pointer, bool down,
                std::span<const UiKey> keys = {});

    Id top() const { return top_; }           // the element under the pointer
    Id pressed() const { return pressed_; }   // the control a held press belongs to
    Id focused() const { return focused_; }   // the control keys go to
    Id openList() const { return openList_; } // the dropdown whose list is open
    // The modal panel shown on top this frame, or null.
    Object* modal() const;
    // Whether a shown modal panel holds `o` off.
    bool blocked(const Object& o) const;
    // Whether the pointer is over the interface (so the camera and the world leave it).
    bool overInterface() const { return over_; }

    // The open list's rectangle, and the option the pointer is over (-1 for none).
    Rect listRect() const { return listRect_; }
    float listRowHeight() const { return rowHeight_; }
    int hoveredOption() const { return hoveredOption_; }

    static SliderTrack sliderTrack(const Rect& r);
    // The rectangle of a dropdown's open list of `options` rows: below it, or above it
    // where the screen has no room below.
    static Rect listRectFor(const Rect& dropdown, int options, float screenHeight,
                            float& rowHeight);

private:
    void findTop(Object& o, glm::vec2 screen);
    void press(glm::vec2 screen);
    void drag(glm::vec2 screen);
    void release();
    void keysTo(std::span<const UiKey> keys);
    void placeList(glm::vec2 screen);

    Id top_, pressed_, focused_, openList_, modal_;
    glm::vec2 pointer_{0.0f};
    bool wasDown_ = false;
    bool over_ = false;
    bool swallow_ = false;    // this press closed a list: it reaches nothing else
    float grabOffset_ = 0.0f; // pointer minus knob centre, for a press on the knob
    bool overList_ = false;
    bool listPress_ = false; // the held press began on the open list
    Rect listRect_;
    float rowHeight_ = 0.0f;
    int hoveredOption_ = -1;
    int keyOption_ = 0; // the list's row the arrow keys stand on
};

// A button, slider, toggle, dropdown or input field that is enabled.
bool isControl(const Object& o);
// Whether taps on `o` stop there: a control, or an image that is a pointer target.
bool takesPointer(const Object& o);

} // namespace kerbside
