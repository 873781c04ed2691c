#pragma once
// What the two tutorial components share: each step hides the hint image (the image on the
// first child), plays a named animation on the component's own animator, waits in game
// time and shows the hint again — the animation and the re-showing only while the
// tutorial is not finished. `Self` gives each class its own Instance, flag and key.

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/store/store.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"

#include <string>

namespace kerbside {

template <class Self> class TutorialSequencer : public Component {
public:
    // The first one created; null once it is gone, so a new one takes its place.
    static Self* Instance() { return instance_.get(); }
    static inline bool tutorialFinished = false;

    void TaskFinished() {
        logging::info("TaskFinished");
        if (Image* hint = hintImage()) hint->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    }

    void NextAnimation(const std::string& animName, float time) {
        static_cast<Self*>(this)->beforeStep();
        startSequence(step(animName, time));
    }

    void onCreate() override {
        if (!instance_.get()) instance_ = static_cast<Self*>(this);
        tutorialFinished =
            store().hasKey(Self::FinishedKey) && store().getInt(Self::FinishedKey) == 1;
        static_cast<Self*>(this)->afterCreate();
    }

    static void describeSequencer(TypeBuilder<Self>& t) {
        t.method("TaskFinished", &Self::TaskFinished);
        t.method("NextAnimation", &Self::NextAnimation);
        t.readout("finished", [](const Self&) { return tutorialFinished; });
    }

protected:
    void beforeStep() {}
    void afterCreate() {}
    Animator* animator() const {
        Animator* a = object().template get<Animator>();
        if (!a) logging::warning("tutorial on \"" + object().path() + "\" has no Animator");
        return a;
    }
    Image* hintImage() const {
        const auto& children = object().children();
        Image* hint = children.empty() ? nullptr : children.front()->template get<Image>();
        if (!hint)
            logging::warning("tutorial on \"" + object().path() +
                             "\" has no hint image on its first child");
        return hint;
    }

private:
    Sequence step(std::string animName, float time) {
        if (Image* hint = hintImage()) hint->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        logging::info("NEXT ANIMACIJAAAAAA");
        if (!tutorialFinished)
            if (Animator* a = animator()) a->Play(animName);
        co_await wait(time);
        if (!tutorialFinished)
            if (Image* hint = hintImage()) hint->color = glm::vec4(1.0f);
    }

    static inline Ref<Self> instance_;
};

} // namespace kerbside
