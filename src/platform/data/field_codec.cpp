#include "platform/data/field_codec.h"

#include "platform/scene/transform.h"

namespace kerbside {

const char* jsonTypeName(const nlohmann::json& j) {
    return j.type_name();
}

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

void FieldCodec<glm::quat>::read(glm::quat& out, const nlohmann::json& j, LoadContext& ctx,
                                 const std::string& p) {
    glm::vec3 euler;
    FieldCodec<glm::vec3>::read(euler, j, ctx, p);
    out = eulerDegrees(euler);
}

} // namespace kerbside
