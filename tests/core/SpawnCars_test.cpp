// The car catalogue asset: the shipped one matches the template list; a short or broken one
// is refused with the file named.
#include "core/SpawnCars.h"

#include "platform/data/assets.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kerbside {
namespace {

// A throwaway data folder with a template list and a catalogue.
class DataFolder {
public:
    // Writes the two files where the loader expects them below the root. The test's name is part
    // of the folder name, which keeps the folders of different tests apart.
    DataFolder(const std::string& templates, const std::string& catalogue)
        : root_(std::filesystem::temp_directory_path() /
                ("kerbside-catalogue-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(root_ / "vehicles");
        std::filesystem::create_directories(root_ / "data");
        // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
        // closed before an Assets object reads it.
        std::ofstream(root_ / "vehicles/templates.json") << templates;
        std::ofstream(root_ / "data/SpawnCars.json") << catalogue;
    }
    // Runs on an early return from a failed ASSERT too, so the folder does not outlive its test.
    ~DataFolder() { std::filesystem::remove_all(root_); }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

TEST(SpawnCars, TheShippedCatalogueCoversEveryTemplate) {
    test::TestWorld w;
    SpawnCars* catalogue = SpawnCars::Instance(w.assets);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(SpawnCars::Instance(w.assets), catalogue); // loaded once
    EXPECT_GE(catalogue->count(), 8);
    // The catalogue may be longer than the template list but not shorter, since each template
    // needs its entry.
    EXPECT_GE(catalogue->count(), w.emptyScene().system<VehiclePackage>().templateCount());
    EXPECT_TRUE(catalogue->at(0)->freeOfCharge());
    // Valid indexes run from 0 to count() - 1; one past the end and -1 both give null instead of
    // failing.
    EXPECT_EQ(catalogue->at(catalogue->count()), nullptr);
    EXPECT_EQ(catalogue->at(-1), nullptr);
}

TEST(SpawnCars, EntriesTakeTheirDefaults) {
    // The entry gives nothing but a name, so price and unlocked must come from their defaults. One
    // template against one car satisfies the length check.
    DataFolder data(R"({"templates": ["a.json"]})", R"({"cars": [{"vehicleName": "A"}]})");
    Assets assets(data.root());
    SpawnCars* catalogue = SpawnCars::Instance(assets);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->at(0)->price, 25000);
    EXPECT_FALSE(catalogue->at(0)->unlocked);
    EXPECT_FALSE(catalogue->at(0)->freeOfCharge());
}

TEST(SpawnCars, ACatalogueShorterThanTheTemplatesIsALoadErrorNamingTheFile) {
    // There is no TestWorld here to collect messages, so the capture is set up before the load
    // that writes them.
    test::LogCapture log;
    DataFolder data(R"({"templates": ["a.json", "b.json", "c.json"]})",
                    R"({"cars": [{"vehicleName": "A"}, {"vehicleName": "B"}]})");
    Assets assets(data.root());
    // Two cars against three templates: the whole catalogue is refused, not just the missing
    // entry.
    EXPECT_EQ(SpawnCars::Instance(assets), nullptr);
    EXPECT_TRUE(log.contains("data/SpawnCars.json: the catalogue has 2 cars but "
                             "vehicles/templates.json lists 3 car templates"));
}

TEST(SpawnCars, AMalformedEntryNamesTheFileAndPlace) {
    test::LogCapture log;
    // With no templates the length check cannot fail, so the refusal has to come from the text
    // given as price. The message points at it by its path in the JSON, with entries counted from
    // 0.
    DataFolder data(R"({"templates": []})", R"({"cars": [{"price": "cheap"}]})");
    Assets assets(data.root());
    EXPECT_EQ(SpawnCars::Instance(assets), nullptr);
    EXPECT_TRUE(log.contains("data/SpawnCars.json: /cars/0/price"));
}

} // namespace
} // namespace kerbside
