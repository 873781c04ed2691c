// The neon glow is stored under "CarID", which the garage sets to the car on show before the
// glow picker stores: a glow picked on car 3 is car 3's after a restart, the first car's glow
// is left alone, and a save that already holds "NeonColor0" keeps it.
#include "tuning/NeonColorLoader.h"

#include "platform/render/material.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kerbside {
namespace {

namespace fs = std::filesystem;

struct SaveFolder {
    fs::path dir = fs::temp_directory_path() / ("kerbside-neon-" + std::to_string(getpid()));
    SaveFolder() { fs::remove_all(dir); }
    ~SaveFolder() { fs::remove_all(dir); }
    std::unique_ptr<Store> open() {
        std::string error;
        auto s = Store::open(dir / "save.db", &error);
        EXPECT_NE(s, nullptr) << error;
        return s;
    }
};

void tap(Scene& s, const std::string& path) {
    Object* o = s.findByPath(path);
    ASSERT_NE(o, nullptr) << path;
    o->get<Button>()->click();
}

glm::vec4 shownGlow(Scene& s) {
    Object* neon = s.findWithTag("Neon");
    EXPECT_NE(neon, nullptr);
    auto* loader = neon ? neon->get<NeonColorLoader>() : nullptr;
    return loader && loader->mat ? loader->mat->color() : glm::vec4(-1.0f);
}

TEST(NeonGlowPerCar, AGlowPickedOnCarThreeIsThereAfterARestartAndTheFirstCarKeepsItsOwn) {
    SaveFolder save;
    glm::vec4 picked{0.0f};
    {
        auto store = save.open();
        store->setInt("Startgame", 1);
        store->setInt("npa", 1);
        store->setInt("NeonColor0", 2); // an older save's glow of the first car
        store->setInt("SelectedPlayerCarIndex", 3);
        store->setInt("Car_PickupOwned", 1);
        test::TestWorld w(std::move(store));
        Scene& s = w.load("MainMenu");
        w.frames(2);
        tap(s, "Canvas/SelectCarPanel/ModCarPanel");
        tap(s, "Canvas/TuningShop/Menu/NeonColorButton");
        w.frames(1);
        tap(s, "Canvas/TuningShop/Panels/NeonColorPanel/Color5");
        w.frames(1);
        picked = shownGlow(s);
        EXPECT_EQ(w.store->getInt("NeonColor3"), 5);
        EXPECT_EQ(w.store->getInt("NeonColor0"), 2) << "the first car's glow is not overwritten";
        w.store->commitFrame();
    }
    auto store = save.open();
    test::TestWorld w(std::move(store));
    Scene& s = w.load("MainMenu");
    w.frames(2);
    EXPECT_EQ(s.findWithTag("Neon")->get<NeonColorLoader>()->CarID, "3");
    EXPECT_EQ(shownGlow(s), picked) << "car 3 shows the glow picked on it";
    w.store->setInt("SelectedPlayerCarIndex", 0);
    Scene& first = w.load("MainMenu");
    w.frames(2);
    EXPECT_EQ(first.findWithTag("Neon")->get<NeonColorLoader>()->CarID, "0");
    EXPECT_EQ(shownGlow(first), first.findWithTag("Neon")->get<NeonColorLoader>()->Colors[2])
        << "the first car's glow comes from NeonColor0";
}

} // namespace
} // namespace kerbside
