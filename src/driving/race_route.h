#pragma once
// A computer car's route: waypoints in world space, read from the race data. A route of
// fewer than two points cannot be driven, so it fails the load, naming the file.

#include "platform/data/field_codec.h"
#include "platform/data/field_type_name.h"

#include <glm/glm.hpp>

#include <vector>

namespace kerbside {

struct RaceRoute {
    std::vector<glm::vec3> points;
};

template <> struct FieldCodec<RaceRoute> {
    static void read(RaceRoute& out, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& p) {
        FieldCodec<std::vector<glm::vec3>>::read(out.points, j, ctx, p);
        if (out.points.size() < 2)
            ctx.fail(p,
                     "a route needs at least two points, not " + std::to_string(out.points.size()));
    }
};

template <> struct FieldTypeName<RaceRoute> {
    static std::string get() { return "list of vec3 (two or more)"; }
};

} // namespace kerbside
