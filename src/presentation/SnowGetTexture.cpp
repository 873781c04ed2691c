/*
 * When the component is created, it puts the snow or the normal texture on each ground material,
 * according to the stored weather. One table of member pointers drives both loops: describe()
 * walks it to register the fields under their data names, and onCreate() walks it to read the same
 * members from the instance. Another ground material therefore needs its members in the class and
 * one row in the table, with no change to either loop.
 */
#include "presentation/SnowGetTexture.h"

#include "platform/data/registry.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "presentation/weather.h"

namespace kerbside {

namespace {

// A ground material's fields are called <name>Material, normal<name>Texture and
// snow<name>Texture; the texture property's field is named irregularly, so it is listed.
struct Slot {
    const char* name;
    const char* propertyField;
    // These point to members of the class, not to objects, so one constant table serves every
    // instance; `this->*` picks the instance's own value.
    Material* SnowGetTexture::*material;
    std::string SnowGetTexture::*property;
    Texture* SnowGetTexture::*normal;
    Texture* SnowGetTexture::*snow;
};

// The eight ground materials, one entry each.
constexpr Slot slots[] = {
    {"Grass", "grasspropertyString", &SnowGetTexture::GrassMaterial,
     &SnowGetTexture::grasspropertyString, &SnowGetTexture::normalGrassTexture,
     &SnowGetTexture::snowGrassTexture},
    {"Road", "roadpropertyString", &SnowGetTexture::RoadMaterial,
     &SnowGetTexture::roadpropertyString, &SnowGetTexture::normalRoadTexture,
     &SnowGetTexture::snowRoadTexture},
    {"Enviroment", "EnviromentpropertyString", &SnowGetTexture::EnviromentMaterial,
     &SnowGetTexture::EnviromentpropertyString, &SnowGetTexture::normalEnviromentTexture,
     &SnowGetTexture::snowEnviromentTexture},
    {"Water", "waterpropertyString", &SnowGetTexture::WaterMaterial,
     &SnowGetTexture::waterpropertyString, &SnowGetTexture::normalWaterTexture,
     &SnowGetTexture::snowWaterTexture},
    {"Trees1", "trees1propertyString", &SnowGetTexture::Trees1Material,
     &SnowGetTexture::trees1propertyString, &SnowGetTexture::normalTrees1Texture,
     &SnowGetTexture::snowTrees1Texture},
    {"Trees2", "trees2propertyString", &SnowGetTexture::Trees2Material,
     &SnowGetTexture::trees2propertyString, &SnowGetTexture::normalTrees2Texture,
     &SnowGetTexture::snowTrees2Texture},
    {"PetrolOfis", "PetrolOfispropertyString", &SnowGetTexture::PetrolOfisMaterial,
     &SnowGetTexture::PetrolOfispropertyString, &SnowGetTexture::normalPetrolOfisTexture,
     &SnowGetTexture::snowPetrolOfisTexture},
    {"DirtRoad", "DirtRoadpropertyString", &SnowGetTexture::DirtRoadMaterial,
     &SnowGetTexture::DirtRoadpropertyString, &SnowGetTexture::normalDirtRoadTexture,
     &SnowGetTexture::snowDirtRoadTexture},
};

} // namespace

void SnowGetTexture::describe(TypeBuilder<SnowGetTexture>& t) {
    for (const Slot& s : slots) {
        // With "Road" this gives RoadMaterial, normalRoadTexture and snowRoadTexture, while the
        // property field keeps its listed name, roadpropertyString.
        const std::string name = s.name;
        t.field(name + "Material", s.material);
        t.field(s.propertyField, s.property);
        t.field("normal" + name + "Texture", s.normal);
        t.field("snow" + name + "Texture", s.snow);
    }
}

void SnowGetTexture::onCreate() {
    const Weather weather = storedWeather(store());
    // Only SnowCovered brings the snow textures. Snowfall, the weather with falling snow, keeps
    // the normal ones, as rain and clear weather do.
    const bool snowy = weather == Weather::SnowCovered;
    for (const Slot& s : slots) {
        Material* material = this->*s.material;
        if (!material) {
            missing_.report(*this, std::string(s.name) + "Material", "its texture is not set");
            // An unset material costs only its own slot; the rest are still textured.
            continue;
        }
        // A texture is written in either case, because a shared material left snowy earlier does
        // not return to normal by itself.
        material->setTexture(this->*s.property, snowy ? this->*s.snow : this->*s.normal);
    }
    // Rain darkens this material to half grey and every other weather writes white, which also
    // undoes an earlier rain. The null test is repeated because the loop above only skipped the
    // slot.
    if (Trees2Material)
        Trees2Material->setColor(weather == Weather::Rain ? glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)
                                                          : glm::vec4(1.0f));
}

} // namespace kerbside
