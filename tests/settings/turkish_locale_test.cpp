// The game's texts and numbers do not follow the host's locale. Under a C++ locale set up as a
// Turkish desktop's (a decimal comma, and 'I' lowering to the dotless i), the device language
// still compares, and the floats of scene files, scripts, dumps and meshes read and print with
// a decimal point; the money keeps its comma grouping.
#include "core/money_text.h"
#include "platform/data/arg.h"
#include "platform/data/parse_number.h"
#include "platform/headless/dumps.h"
#include "platform/headless/script_parser.h"
#include "platform/render/mesh.h"
#include "settings/language_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <locale>
#include <sstream>
#include <unistd.h>

namespace kerbside::test {
namespace {

struct TurkishNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// ISO-8859-9's dotless ı (0xFD) and dotted İ (0xDD).
struct TurkishCase : std::ctype<char> {
    char do_tolower(char c) const override {
        return c == 'I' ? '\xFD' : std::ctype<char>::do_tolower(c);
    }
    const char* do_tolower(char* lo, const char* hi) const override {
        for (; lo < hi; ++lo)
            *lo = do_tolower(*lo);
        return hi;
    }
    char do_toupper(char c) const override {
        return c == 'i' ? '\xDD' : std::ctype<char>::do_toupper(c);
    }
};

class TurkishLocale : public ::testing::Test {
protected:
    void SetUp() override {
        std::locale turkish(std::locale(std::locale::classic(), new TurkishNumbers),
                            new TurkishCase);
        previous_ = std::locale::global(turkish);
        // The fixture bites: streams and the locale's case functions now answer the Turkish way.
        std::ostringstream probe;
        probe << 0.5;
        ASSERT_EQ(probe.str(), "0,5");
        ASSERT_EQ(std::tolower('I', std::locale()), '\xFD');
    }
    void TearDown() override { std::locale::global(previous_); }

private:
    std::locale previous_;
};

TEST_F(TurkishLocale, TheDeviceLanguageStillCompares) {
    for (const char* device : {"TURKISH", "Turkish", "TuRkIsH"}) {
        LanguageScene l(device);
        l.start({"SPEED"});
        EXPECT_EQ(l.t.store->getString("GameLanguage"), "turkish") << device;
        EXPECT_EQ(l.shown(0), "HIZ");
    }
    LanguageScene english("ENGLISH");
    english.start();
    EXPECT_EQ(english.t.store->getString("GameLanguage"), "english");
}

TEST_F(TurkishLocale, FloatsReadAndPrintWithADecimalPoint) {
    // Scene files.
    TestWorld t(nullptr, std::filesystem::path(KERBSIDE_TEST_DIR) / "fixtures/assets");
    t.load("Panel");
    Object* car = t.scene().findByName("Car");
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->transform().position().y, 0.5f);

    // Script lines and bound arguments.
    Script script;
    std::string error;
    ASSERT_TRUE(parseScript("s.txt", "set float fuel 0.25\nslider A/B 0.5\n", script, error))
        << error;
    EXPECT_FLOAT_EQ(script.commands[0].number, 0.25f);
    EXPECT_FLOAT_EQ(script.commands[1].number, 0.5f);
    float f = 0;
    EXPECT_TRUE(parseNumber("1.5", f));
    EXPECT_FLOAT_EQ(f, 1.5f);
    EXPECT_EQ(describeArg(Arg{0.5f}), "0.5");

    // Dumps of the store.
    Store store;
    store.setFloat("fuel", 0.1f);
    EXPECT_EQ(storeDump(store).dump(), R"({"fuel":{"float":0.1}})");

    // Meshes.
    auto dir =
        std::filesystem::temp_directory_path() / ("kerbside_obj_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "tri.obj") << "v 0.5 0 0\nv 0 1.25 0\nv 0 0 -2.75\nf 1 2 3\n";
    Assets assets(dir);
    auto mesh = Mesh::load(assets, "tri.obj", error);
    std::filesystem::remove_all(dir);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_FLOAT_EQ(mesh->positions[0].x, 0.5f);
    EXPECT_FLOAT_EQ(mesh->positions[1].y, 1.25f);
    EXPECT_FLOAT_EQ(mesh->positions[2].z, -2.75f);
}

TEST_F(TurkishLocale, MoneyKeepsItsCommaGrouping) {
    EXPECT_EQ(moneyText(9500), "9,500 $");
    EXPECT_EQ(moneyText(1234567), "1,234,567 $");
}

} // namespace
} // namespace kerbside::test
