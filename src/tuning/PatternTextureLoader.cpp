/*
 * Puts the fitted pattern texture on the car's body material. onStart finds the renderer, records
 * the texture the material came with, and then applies the fitted item. SetPatternTexture stores
 * nothing, so backbuttonPatternTexture can bring the fitted pattern back after another was shown.
 */
#include "tuning/PatternTextureLoader.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"
#include "tuning/part_switching.h"

namespace kerbside {

Material* PatternTextureLoader::material() {
    // A material already held in bodyMaterial wins; otherwise the slot is looked up and the result
    // kept.
    if (!bodyMaterial && bodyRenderer && bodyIndex >= 0)
        bodyMaterial = bodyRenderer->material(static_cast<std::size_t>(bodyIndex));
    return bodyMaterial;
}

void PatternTextureLoader::SetPatternTexture(int id) {
    Material* m = material();
    if (!m) return;
    // Id 0 means no pattern: the texture is cleared and texture[0] is not read. With four entries,
    // ids 1 to 3 pick a texture and 4 changes nothing.
    if (id == 0)
        m->setTexture(textureProperty, nullptr);
    else if (id > 0 && id < static_cast<int>(texture.size()))
        m->setTexture(textureProperty, texture[id]);
}

void PatternTextureLoader::backbuttonPatternTexture() {
    int id = tuning::fittedItem(*this, carID, keys::ItemType::PatternTexture);
    // Id 0 counts as fitted when the list has at least one entry; with an empty list it goes to
    // the fallback.
    if (id >= 0 && id < static_cast<int>(texture.size())) {
        SetPatternTexture(id);
        return;
    }
    tuning::logUnfitting(*this, carID, keys::ItemType::PatternTexture, id);
    if (Material* m = material()) m->setTexture(textureProperty, authored_);
}

void PatternTextureLoader::onStart() {
    if (!bodyRenderer) bodyRenderer = object().get<MeshRenderer>();
    // Read before the first change, or the fallback would bring back a fitted pattern instead of
    // the authored texture.
    if (Material* m = material())
        authored_ = m->getTexture(textureProperty);
    else
        logging::warning(object().path() + ": PatternTextureLoader has no body material in slot " +
                         std::to_string(bodyIndex));
    backbuttonPatternTexture();
}

void PatternTextureLoader::describe(TypeBuilder<PatternTextureLoader>& t) {
    t.field("carID", &PatternTextureLoader::carID);
    t.field("texture", &PatternTextureLoader::texture);
    t.field("bodyRenderer", &PatternTextureLoader::bodyRenderer);
    t.field("bodyIndex", &PatternTextureLoader::bodyIndex);
    t.method("SetPatternTexture", &PatternTextureLoader::SetPatternTexture);
    t.method("backbuttonPatternTexture", &PatternTextureLoader::backbuttonPatternTexture);
}

} // namespace kerbside
