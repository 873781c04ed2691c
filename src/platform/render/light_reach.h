#pragma once
// Which lights can reach a thing, so the renderer adds up only those for its pixels.

#include <glm/glm.hpp>

namespace kerbside {

// Whether a light at `apex` reaching `range` metres touches any of the sphere round `centre`.
// A spot light (cosHalf above -1: the cosine of half its cone) lights only inside its cone
// along `dir` (unit length); a point light (cosHalf -1 or less) lights every way.
bool lightReaches(glm::vec3 apex, float range, glm::vec3 dir, float cosHalf, glm::vec3 centre,
                  float radius);

} // namespace kerbside
