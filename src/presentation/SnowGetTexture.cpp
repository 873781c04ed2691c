/*
 * When the component is created, it reads the stored weather once and writes one texture into each
 * ground material, then tints the second tree material. A constant table pairs each material with
 * its property name and its two textures, so one loop handles them all. A later change of the
 * stored weather has no effect until a component is created again.
 */
#include "presentation/SnowGetTexture.h"

#include "core/save_keys.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/store/store.h"

namespace kerbside {

namespace {

// One row of the table, made of pointers to members rather than to objects. The table can
// therefore be a compile-time constant that holds for every instance, and `this->*` picks the
// actual material, string or texture. A new ground material needs its members, a row here and its
// lines in describe. name serves only the missing-material report.
struct Slot {
    const char* name;
    Material* SnowGetTexture::*material;
    std::string SnowGetTexture::*property;
    Texture* SnowGetTexture::*normal;
    Texture* SnowGetTexture::*snow;
};

// The eight ground materials, one entry each.
constexpr Slot slots[] = {
    {"Grass", &SnowGetTexture::GrassMaterial, &SnowGetTexture::grasspropertyString,
     &SnowGetTexture::normalGrassTexture, &SnowGetTexture::snowGrassTexture},
    {"Road", &SnowGetTexture::RoadMaterial, &SnowGetTexture::roadpropertyString,
     &SnowGetTexture::normalRoadTexture, &SnowGetTexture::snowRoadTexture},
    {"Enviroment", &SnowGetTexture::EnviromentMaterial, &SnowGetTexture::EnviromentpropertyString,
     &SnowGetTexture::normalEnviromentTexture, &SnowGetTexture::snowEnviromentTexture},
    {"Water", &SnowGetTexture::WaterMaterial, &SnowGetTexture::waterpropertyString,
     &SnowGetTexture::normalWaterTexture, &SnowGetTexture::snowWaterTexture},
    {"Trees1", &SnowGetTexture::Trees1Material, &SnowGetTexture::trees1propertyString,
     &SnowGetTexture::normalTrees1Texture, &SnowGetTexture::snowTrees1Texture},
    {"Trees2", &SnowGetTexture::Trees2Material, &SnowGetTexture::trees2propertyString,
     &SnowGetTexture::normalTrees2Texture, &SnowGetTexture::snowTrees2Texture},
    {"PetrolOfis", &SnowGetTexture::PetrolOfisMaterial, &SnowGetTexture::PetrolOfispropertyString,
     &SnowGetTexture::normalPetrolOfisTexture, &SnowGetTexture::snowPetrolOfisTexture},
    {"DirtRoad", &SnowGetTexture::DirtRoadMaterial, &SnowGetTexture::DirtRoadpropertyString,
     &SnowGetTexture::normalDirtRoadTexture, &SnowGetTexture::snowDirtRoadTexture},
};

} // namespace

// The strings are written out apart from the members, so their mixed capitals must stay as they
// are even if a member is renamed.
void SnowGetTexture::describe(TypeBuilder<SnowGetTexture>& t) {
    t.field("GrassMaterial", &SnowGetTexture::GrassMaterial);
    t.field("grasspropertyString", &SnowGetTexture::grasspropertyString);
    t.field("normalGrassTexture", &SnowGetTexture::normalGrassTexture);
    t.field("snowGrassTexture", &SnowGetTexture::snowGrassTexture);
    t.field("RoadMaterial", &SnowGetTexture::RoadMaterial);
    t.field("roadpropertyString", &SnowGetTexture::roadpropertyString);
    t.field("normalRoadTexture", &SnowGetTexture::normalRoadTexture);
    t.field("snowRoadTexture", &SnowGetTexture::snowRoadTexture);
    t.field("EnviromentMaterial", &SnowGetTexture::EnviromentMaterial);
    t.field("EnviromentpropertyString", &SnowGetTexture::EnviromentpropertyString);
    t.field("normalEnviromentTexture", &SnowGetTexture::normalEnviromentTexture);
    t.field("snowEnviromentTexture", &SnowGetTexture::snowEnviromentTexture);
    t.field("WaterMaterial", &SnowGetTexture::WaterMaterial);
    t.field("waterpropertyString", &SnowGetTexture::waterpropertyString);
    t.field("normalWaterTexture", &SnowGetTexture::normalWaterTexture);
    t.field("snowWaterTexture", &SnowGetTexture::snowWaterTexture);
    t.field("Trees1Material", &SnowGetTexture::Trees1Material);
    t.field("trees1propertyString", &SnowGetTexture::trees1propertyString);
    t.field("normalTrees1Texture", &SnowGetTexture::normalTrees1Texture);
    t.field("snowTrees1Texture", &SnowGetTexture::snowTrees1Texture);
    t.field("Trees2Material", &SnowGetTexture::Trees2Material);
    t.field("trees2propertyString", &SnowGetTexture::trees2propertyString);
    t.field("normalTrees2Texture", &SnowGetTexture::normalTrees2Texture);
    t.field("snowTrees2Texture", &SnowGetTexture::snowTrees2Texture);
    t.field("PetrolOfisMaterial", &SnowGetTexture::PetrolOfisMaterial);
    t.field("PetrolOfispropertyString", &SnowGetTexture::PetrolOfispropertyString);
    t.field("normalPetrolOfisTexture", &SnowGetTexture::normalPetrolOfisTexture);
    t.field("snowPetrolOfisTexture", &SnowGetTexture::snowPetrolOfisTexture);
    t.field("DirtRoadMaterial", &SnowGetTexture::DirtRoadMaterial);
    t.field("DirtRoadpropertyString", &SnowGetTexture::DirtRoadpropertyString);
    t.field("normalDirtRoadTexture", &SnowGetTexture::normalDirtRoadTexture);
    t.field("snowDirtRoadTexture", &SnowGetTexture::snowDirtRoadTexture);
}

void SnowGetTexture::onCreate() {
    const int weather = store().getInt(keys::weatherIndex, 0);
    // Only 3 selects the snow textures; 0, 1, 2 and unknown values keep the normal ones, and so
    // does a store with no weather saved, which reads as 0.
    const bool snowy = weather == 3;
    for (const Slot& s : slots) {
        Material* material = this->*s.material;
        if (!material) {
            // The row's name plus "Material" gives the member's name, for example "GrassMaterial".
            // One unset material does not stop the loop, so the others still get their textures.
            missing_.report(*this, std::string(s.name) + "Material", "its texture is not set");
            continue;
        }
        // The normal texture is written as well, not taken for granted: a shared material may
        // still hold the snow texture from an earlier weather.
        material->setTexture(this->*s.property, snowy ? this->*s.snow : this->*s.normal);
    }
    // Checked again because the loop only skips a missing material; it has been reported there
    // already. Weather 1 halves red, green and blue and keeps alpha at 1, and any other weather
    // writes white, which undoes an earlier grey.
    if (Trees2Material)
        Trees2Material->setColor(weather == 1 ? glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)
                                              : glm::vec4(1.0f));
}

} // namespace kerbside
