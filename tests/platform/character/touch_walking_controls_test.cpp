// The walking driver's touch controls: the stick walks, a drag on the look pad turns, the
// buttons jump and run, and one finger does one job.

#include "platform/character/touch_walking_controls.h"
#include "platform/platform.h"
#include "platform/ui/canvas.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

struct WalkControls {
    TestWorld t;
    TouchWalkingControls* controls = nullptr;

    WalkControls() {
        Scene& s = t.emptyScene();
        Object& canvas = s.createObject("Canvas");
        canvas.add<Canvas>();
        canvas.add<RectTransform>();
        Object& o = s.createObject("Walk", &canvas);
        auto& rt = o.add<RectTransform>();
        rt.anchorMin = glm::vec2(0.0f);
        rt.anchorMax = glm::vec2(1.0f);
        rt.size = glm::vec2(0.0f);
        controls = &o.add<TouchWalkingControls>();
        t.platform.input.setTouchScreenOnly(true);
        t.frames(1);
    }
    Rect rect(const char* name) {
        Object* o = t.scene().findByPath(std::string("Canvas/Walk/Pad/") + name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->get<RectTransform>()->screenRect(t.platform.input.screenSize()) : Rect{};
    }
    void touch(std::vector<Touch> touches) {
        t.platform.input.setTouches(std::move(touches));
        t.frames(1);
    }
};

Touch finger(int id, glm::vec2 at, TouchPhase phase, glm::vec2 delta = glm::vec2(0.0f)) {
    Touch t;
    t.id = id;
    t.position = at;
    t.delta = delta;
    t.phase = phase;
    return t;
}

TEST(TouchWalkingControls, StickWalksLookPadTurnsButtonsJumpAndRun) {
    WalkControls w;
    Rect stick = w.rect("Stick");
    const glm::vec2 top = stick.center() + glm::vec2(0, stick.size().y / 2);
    w.touch({finger(1, stick.center(), TouchPhase::Began)});
    w.touch({finger(1, top, TouchPhase::Moved)});
    EXPECT_NEAR(w.controls->move().y, 1.0f, 1e-3f);
    EXPECT_NEAR(w.controls->move().x, 0.0f, 1e-3f);

    // A second finger drags the look pad while the first still walks.
    glm::vec2 pad = w.rect("LookPad").center();
    w.touch({finger(1, top, TouchPhase::Stationary), finger(2, pad, TouchPhase::Began)});
    w.touch({finger(1, top, TouchPhase::Stationary),
             finger(2, pad + glm::vec2(40, 0), TouchPhase::Moved, {40, 0})});
    EXPECT_NEAR(w.controls->look().x, 40 * w.controls->lookSpeed, 1e-4f);
    EXPECT_NEAR(w.controls->move().y, 1.0f, 1e-3f);

    // Jump is one press; Run is held.
    glm::vec2 jump = w.rect("Jump").center(), run = w.rect("Run").center();
    w.touch({finger(3, jump, TouchPhase::Began), finger(4, run, TouchPhase::Began)});
    EXPECT_TRUE(w.controls->jumped());
    EXPECT_TRUE(w.controls->running());
    EXPECT_EQ(w.controls->look(), glm::vec2(0.0f)); // the look finger was lifted
    w.touch({finger(3, jump, TouchPhase::Stationary), finger(4, run, TouchPhase::Stationary)});
    EXPECT_FALSE(w.controls->jumped());
    EXPECT_TRUE(w.controls->running());

    // Let go, the stick centres.
    w.touch({});
    w.t.seconds(0.5);
    EXPECT_EQ(w.controls->move(), glm::vec2(0.0f));
    EXPECT_FALSE(w.controls->running());
}

} // namespace
} // namespace kerbside::test
