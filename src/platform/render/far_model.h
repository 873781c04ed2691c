#pragma once
// Draws this object's model parts from a lighter model while the main camera is far from it:
// a car a few tens of metres away shows a fraction of its triangles and looks the same. The
// lighter model has the same node names and, per node, the same materials; each part whose
// node it lacks, or whose node it cuts into other materials, keeps its own mesh.
// The sun's shadow of the parts is drawn from the lighter model near and far.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <vector>

namespace kerbside {

class MeshRenderer;
class Model;
struct Mesh;

class FarModel : public Component {
public:
    Model* model = nullptr; // "model": the lighter model
    float distance = 30.0f; // metres from the main camera beyond which its parts are drawn
    // "nearAtLow": at Low, the level for slow machines, the lighter model near too (the
    // computer cars; never the player's, which the camera always shows up close).
    bool nearAtLow = false;

    bool far() const { return far_; }
    // The parts that found their lighter mesh.
    int parts() const { return static_cast<int>(parts_.size()); }

    void onStart() override;
    void onLateFrame() override;
    void onDestroy() override;

    static void describe(TypeBuilder<FarModel>& t);

private:
    struct Part {
        Ref<MeshRenderer> renderer;
        Mesh* own;     // the part's mesh from its own model
        Mesh* lighter; // the same part's from the lighter one
    };
    void show(bool beyond);

    std::vector<Part> parts_;
    bool far_ = false;
};

} // namespace kerbside
