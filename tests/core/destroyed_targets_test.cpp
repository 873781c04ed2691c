// Core components whose target can go before they do: the garage's cached instance and the
// intro's video and consent toggle. Each reads null from the moment its target is destroyed,
// also after the frame end, and ending the holder afterwards touches nothing freed.
#include "core/MainMenu.h"
#include "core/loading.h"
#include "core/splash_screen.h"
#include "platform/ui/toggle.h"
#include "platform/video/video_player.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

struct Holder {
    const char* name;
    // Adds the holder to `at`, pointed at a new target on `target`; returns the target.
    Component& (*wire)(Object& at, Object& target);
    // What the holder's reference reads now.
    Component* (*reads)(Object& at);
};

const Holder holders[] = {
    {"MainMenu cached instance",
     [](Object&, Object& target) -> Component& {
         MainMenu& garage = target.add<MainMenu>();
         MainMenu::Instance(target.scene());
         return garage;
     },
     [](Object&) -> Component* { return MainMenu::_instance.get(); }},
    {"Loading videoPlayer",
     [](Object& at, Object& target) -> Component& {
         auto& video = target.add<VideoPlayer>();
         at.add<Loading>().videoPlayer = &video;
         return video;
     },
     [](Object& at) -> Component* { return at.get<Loading>()->videoPlayer.get(); }},
    {"Loading acceptoggle",
     [](Object& at, Object& target) -> Component& {
         auto& toggle = target.add<Toggle>();
         at.add<Loading>().acceptoggle = &toggle;
         return toggle;
     },
     [](Object& at) -> Component* { return at.get<Loading>()->acceptoggle.get(); }},
    {"SplashScreen videoPlayer",
     [](Object& at, Object& target) -> Component& {
         auto& video = target.add<VideoPlayer>();
         at.add<SplashScreen>().videoPlayer = &video;
         return video;
     },
     [](Object& at) -> Component* { return at.get<SplashScreen>()->videoPlayer.get(); }},
};

TEST(DestroyedTargets, ReadNullAndTheHolderEndsCleanly) {
    for (const Holder& h : holders)
        for (bool wholeObject : {false, true}) {
            SCOPED_TRACE(std::string(h.name) + (wholeObject ? ", its object" : ", the component"));
            TestWorld w;
            w.store->setInt("npa", 0);
            Scene& s = w.emptyScene();
            // Kept switched off, so the video never ends and no scene is loaded meanwhile.
            Object& target = s.createObject("Target");
            target.setActive(false);
            Object& at = s.createObject("Holder");
            Component& aimed = h.wire(at, target);
            w.frames(1);
            ASSERT_EQ(h.reads(at), &aimed);

            if (wholeObject)
                s.destroy(target);
            else
                s.destroy(aimed);
            EXPECT_EQ(h.reads(at), nullptr) << "in the same frame";
            w.frames(1);
            EXPECT_EQ(h.reads(at), nullptr) << "after the frame end";

            s.destroy(at);
            w.frames(1);
            EXPECT_EQ(MainMenu::Instance(s), nullptr);
        }
}

} // namespace
} // namespace kerbside::test
