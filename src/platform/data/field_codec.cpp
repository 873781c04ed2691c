/*
 * Checked readers that turn JSON values into the plain types component fields are made of. Each
 * tests the JSON type, and the range where one applies, before it stores anything, and reports a
 * mismatch through ctx.fail with a pointer to the value. Vectors, colours and rotations are built
 * on the simpler readers, extending the pointer with pointerAt so that a message names the exact
 * element. The code after a failed check counts on ctx.fail not returning.
 */
#include "platform/data/field_codec.h"

#include "platform/scene/transform.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace kerbside {

const char* jsonTypeName(const nlohmann::json& j) {
    return j.type_name();
}

// Escapes a key as JSON Pointer requires, so that a slash inside it is not taken for a level:
// "a/b" under "/x" gives "/x/a~1b". Going character by character keeps the "~" of an escape from
// being escaped again.
std::string pointerAt(const std::string& pointer, const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return pointer + "/" + escaped;
}

std::string pointerAt(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

void readBool(bool& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
    if (!j.is_boolean()) ctx.fail(p, std::string("expected true or false, got ") + jsonTypeName(j));
    out = j.get<bool>();
}

long long readWhole(const nlohmann::json& j, long long lo, long long hi, LoadContext& ctx,
                    const std::string& p) {
    // A number written with a decimal point is refused even when whole, as 3.0 is, because the
    // parser holds it as a float.
    if (!j.is_number_integer())
        ctx.fail(p, std::string("expected a whole number, got ") + jsonTypeName(j));
    // Above the range of long long the file holds an unsigned number.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(hi))
        ctx.fail(p, "number out of range");
    auto v = j.get<long long>();
    if (v < lo || v > hi) ctx.fail(p, "number out of range");
    return v;
}

double readReal(const nlohmann::json& j, double largest, LoadContext& ctx, const std::string& p) {
    if (!j.is_number()) ctx.fail(p, std::string("expected a number, got ") + jsonTypeName(j));
    double v = j.get<double>();
    // `largest` bounds the size in either direction; readFloats passes the largest float, so its
    // narrowing cast cannot overflow.
    if (!std::isfinite(v) || std::fabs(v) > largest) ctx.fail(p, "number out of range");
    return v;
}

void readText(std::string& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
    if (!j.is_string()) ctx.fail(p, std::string("expected text, got ") + jsonTypeName(j));
    out = j.get<std::string>();
}

namespace {
void readHex(float* out, int n, const std::string& s, LoadContext& ctx, const std::string& p) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        ctx.fail(p, "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
    float c[4] = {0, 0, 0, 1};
    // Pair i sits at characters 2i+1 and 2i+2: "#FF8000" gives 255, 128 and 0, stored as 1, about
    // 0.502 and 0, with alpha left at 1. The length check above limits this to four pairs.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        unsigned v = 0;
        for (int k = 1; k <= 2; ++k) {
            char ch = s[i * 2 + k];
            v *= 16;
            if (ch >= '0' && ch <= '9')
                v += ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                v += ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                v += ch - 'A' + 10;
            else
                ctx.fail(p, "bad hex digit in colour");
        }
        c[i] = v / 255.0f;
    }
    // With three components wanted, alpha digits are still checked but then dropped.
    for (int i = 0; i < n; ++i)
        out[i] = c[i];
}
} // namespace

void readFloats(float* out, int n, const nlohmann::json& j, LoadContext& ctx,
                const std::string& p) {
    // Any field of three or four floats accepts the colour text, while shorter ones take only an
    // array.
    if (n >= 3 && j.is_string()) return readHex(out, n, j.get<std::string>(), ctx, p);
    std::size_t least = n == 4 ? 3u : static_cast<std::size_t>(n);
    if (!j.is_array() || j.size() < least || j.size() > static_cast<std::size_t>(n))
        ctx.fail(p, "expected an array of " + std::to_string(n) + " numbers");
    // Four components may be given as three, the last then being 1. It is set before the loop so
    // that a fourth number in the file replaces it.
    if (n == 4) out[3] = 1.0f;
    for (std::size_t i = 0; i < j.size(); ++i)
        out[i] = static_cast<float>(
            readReal(j[i], std::numeric_limits<float>::max(), ctx, pointerAt(p, i)));
}

std::size_t listLength(const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
    if (!j.is_array()) ctx.fail(p, std::string("expected a list, got ") + jsonTypeName(j));
    return j.size();
}

// There is no range check here, so `i` must be below what listLength returned.
const nlohmann::json& listItem(const nlohmann::json& j, std::size_t i) {
    return j[i];
}

void expectObject(const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
    if (!j.is_object()) ctx.fail(p, std::string("expected an object, got ") + jsonTypeName(j));
}

std::string assetPath(const nlohmann::json& j, const char* kind, LoadContext& ctx,
                      const std::string& p) {
    if (!j.is_string()) ctx.fail(p, std::string("expected a ") + kind + " file path");
    return j.get<std::string>();
}

bool isNull(const nlohmann::json& j) {
    return j.is_null();
}

void FieldCodec<glm::quat>::read(glm::quat& out, const nlohmann::json& j, LoadContext& ctx,
                                 const std::string& p) {
    // A rotation is written in the file as three angles in degrees, not as the quaternion's four
    // components.
    glm::vec3 euler;
    FieldCodec<glm::vec3>::read(euler, j, ctx, p);
    out = eulerDegrees(euler);
}

} // namespace kerbside
