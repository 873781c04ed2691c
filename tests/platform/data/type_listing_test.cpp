// The component listing: folders, field types as a designer writes them, operations.

#include "platform/data/event.h"
#include "platform/data/registry.h"
#include "platform/data/type_listing.h"
#include "platform/render/texture.h"
#include "platform/scene/ref.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// An enum field is listed as the int a designer writes, with the enum's name after it: "int
// (Side)".
enum class Side { Left, Right };

// Used in two ways: as the element type of Gauge's stops, listed as "list of Stop", and registered
// by itself as a data type.
struct Stop {
    int id = 0;
    static void describe(TypeBuilder<Stop>& t) { t.field("id", &Stop::id); }
};

// Has a field for each C++ type whose listed name is checked. describe() adds them in an order
// unlike the expected one, so the test also shows that the listing sorts them by name.
class Gauge : public Component {
public:
    bool on = false;
    int count = 0;
    // Listed with its C++ type in brackets, which tells the designer that the range is narrower
    // than an int's.
    unsigned char level = 0;
    float ratio = 0;
    std::string label;
    glm::vec3 offset{0};
    glm::vec4 tint{0};
    glm::quat turn{1, 0, 0, 0};
    Side side = Side::Left;
    std::vector<Stop> stops;
    std::vector<std::string> names;
    // Raw pointers and Ref fields are both expected as "reference to" and the type, so door and
    // caption below read the same as target and readout.
    Object* target = nullptr;
    Text* readout = nullptr;
    Ref<Object> door;
    Ref<Text> caption;
    Texture* face = nullptr;
    Event<float> onMoved;
    void Reset() {}
    void Pick(int) {}
    void Rename(const std::string&) {}
    static void describe(TypeBuilder<Gauge>& t) {
        t.field("on", &Gauge::on).field("count", &Gauge::count).field("level", &Gauge::level);
        t.field("ratio", &Gauge::ratio).field("label", &Gauge::label);
        t.field("offset", &Gauge::offset).field("tint", &Gauge::tint).field("turn", &Gauge::turn);
        t.field("side", &Gauge::side).field("stops", &Gauge::stops).field("names", &Gauge::names);
        t.field("target", &Gauge::target).field("readout", &Gauge::readout);
        t.field("face", &Gauge::face).field("onMoved", &Gauge::onMoved);
        t.field("door", &Gauge::door).field("caption", &Gauge::caption);
        t.method("Reset", &Gauge::Reset).method("Pick", &Gauge::Pick);
        t.method("Rename", &Gauge::Rename);
    }
};

// Describes nothing, to bring out the line that the listing prints for a component without fields
// or operations.
class Blank : public Component {};

TEST(TypeListing, ListsEachTypeUnderItsFolderWithTypedFieldsAndOperations) {
    ComponentRegistry r;
    // A folder applies to what is added after it, until the next setFolder(). Gauge therefore
    // lands in platform/gauges, and both Blank and Stop in core.
    r.setFolder("platform/gauges");
    r.addComponent<Gauge>("Gauge");
    r.setFolder("core");
    r.addComponent<Blank>("Blank");
    r.addData<Stop>("Stop");
    std::string listing = listComponents(r);

    // The whole block is one string, so a single search checks the order, the indentation and that
    // nothing stands in between. Fields come first by name, then operations by name.
    const char* gauge = "\nplatform/gauges\n"
                        "  Gauge\n"
                        "    caption: reference to Text\n"
                        "    count: int\n"
                        "    door: reference to Object\n"
                        "    face: texture file\n"
                        "    label: string\n"
                        "    level: int (unsigned char)\n"
                        "    names: list of string\n"
                        "    offset: vec3\n"
                        "    on: bool\n"
                        "    onMoved: event(float)\n"
                        "    ratio: float\n"
                        "    readout: reference to Text\n"
                        "    side: int (Side)\n"
                        "    stops: list of Stop\n"
                        "    target: reference to Object\n"
                        "    tint: vec4\n"
                        "    turn: rotation\n"
                        "    Pick(int)\n"
                        "    Rename(string)\n"
                        "    Reset()\n";
    EXPECT_NE(listing.find(gauge), std::string::npos) << listing;
    EXPECT_NE(listing.find("\ncore\n  Blank\n    (no fields or operations)\n"), std::string::npos)
        << listing;
    // Data types come after every component, in their own part.
    auto data = listing.find("\nData types");
    // npos is the largest value of its type, so without this check the last comparison would hold
    // even if the heading were absent.
    ASSERT_NE(data, std::string::npos);
    // The core folder appears in both parts. Searching for the heading together with Stop picks
    // the one under the data types.
    EXPECT_GT(listing.find("\ncore\n  Stop\n    id: int\n"), data) << listing;
    EXPECT_LT(listing.find("  Gauge\n"), data);
}

} // namespace
} // namespace kerbside
