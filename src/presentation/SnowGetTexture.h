#pragma once
// The ground's look for the weather: snow textures on the eight shared ground materials for
// the snowy weather, their normal textures otherwise, and the second tree material's colour.
// Materials are shared, so every object using them changes.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "presentation/weather_log.h"

#include <string>

namespace kerbside {

class Material;
class Texture;

class SnowGetTexture : public Component {
public:
    Material* GrassMaterial = nullptr;
    std::string grasspropertyString;
    Texture* normalGrassTexture = nullptr;
    Texture* snowGrassTexture = nullptr;
    Material* RoadMaterial = nullptr;
    std::string roadpropertyString;
    Texture* normalRoadTexture = nullptr;
    Texture* snowRoadTexture = nullptr;
    Material* EnviromentMaterial = nullptr;
    std::string EnviromentpropertyString;
    Texture* normalEnviromentTexture = nullptr;
    Texture* snowEnviromentTexture = nullptr;
    Material* WaterMaterial = nullptr;
    std::string waterpropertyString;
    Texture* normalWaterTexture = nullptr;
    Texture* snowWaterTexture = nullptr;
    Material* Trees1Material = nullptr;
    std::string trees1propertyString;
    Texture* normalTrees1Texture = nullptr;
    Texture* snowTrees1Texture = nullptr;
    Material* Trees2Material = nullptr;
    std::string trees2propertyString;
    Texture* normalTrees2Texture = nullptr;
    Texture* snowTrees2Texture = nullptr;
    Material* PetrolOfisMaterial = nullptr;
    std::string PetrolOfispropertyString;
    Texture* normalPetrolOfisTexture = nullptr;
    Texture* snowPetrolOfisTexture = nullptr;
    Material* DirtRoadMaterial = nullptr;
    std::string DirtRoadpropertyString;
    Texture* normalDirtRoadTexture = nullptr;
    Texture* snowDirtRoadTexture = nullptr;

    void onCreate() override;
    static void describe(TypeBuilder<SnowGetTexture>& t);

private:
    MissingOnce missing_;
};

} // namespace kerbside
