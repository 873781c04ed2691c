#pragma once
// The wrap applier: the fitted wrap texture as "_DiffuseMap" of its own copy of the body
// material; wrap 0 is no texture, so the plain paint shows.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <vector>

namespace kerbside {

class Material;
class MeshRenderer;
class Texture;

class PatternTextureLoader : public Component {
public:
    static constexpr const char* textureProperty = "_DiffuseMap";

    int carID = 0;
    std::vector<Texture*> texture;  // entry 0 is never used: wrap 0 clears
    Ref<MeshRenderer> bodyRenderer; // found on this object when not set
    int bodyIndex = 0;
    Material* bodyMaterial = nullptr; // the per-object copy last painted

    // 0 clears the wrap; another id outside the list does nothing.
    void SetPatternTexture(int id);
    // The fitted wrap again (the authored body when it fits no wrap).
    void backbuttonPatternTexture();

    void onStart() override;

    static void describe(TypeBuilder<PatternTextureLoader>& t);

private:
    Material* material();
    Texture* authored_ = nullptr;
};

} // namespace kerbside
