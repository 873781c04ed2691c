#pragma once
// The obstacle set: a pool of authored rows (its children, each a kx_ObstacleRow) brought
// from `spawnZ` towards the player at the manager's ScrollSpeed. Rows of the current
// obstacle level or below are drawn; items show only in PickUp (read from
// "QW-ZT-GameMode"). A row that passes the player counts as a passed obstacle in Free.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

#include <glm/glm.hpp>

namespace kerbside {

class Object;
class kx_ObstacleRow;

class kx_ObstaclesManager : public Component {
public:
    float spawnZ = 60.0f;
    float despawnZ = -8.0f;
    float playerZ = 0.0f;
    float rowSpacing = 14.0f;
    float firstRowDelay = 3.0f; // game seconds of a new run before the first row
    int pointsPerObstacle = 1;
    bool usePool = true;

    // Told by a pick-up item that it was taken.
    void ItemTaken(Object& item);
    // Told by an obstacle that the player hit it.
    void Explode(glm::vec3 at);
    int activeRows() const;
    int explosions() const { return explosions_; }

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;
    static void describe(TypeBuilder<kx_ObstaclesManager>& t);

private:
    void clear();
    void spawnRow();
    int mode_ = 1;
    bool running_ = false;
    float untilFirst_ = 0.0f;
    float travelled_ = 0.0f;
    int listener_ = 0;
    int explosions_ = 0;
    unsigned seed_ = 777u;
};

} // namespace kerbside
