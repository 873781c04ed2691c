#pragma once
// The kind of surface an object is made of; a marker that nothing in the game reads.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {
enum class MaterialTypeEnum {
    Plaster = 0,
    Metall = 1,
    Folliage = 2,
    Rock = 3,
    Wood = 4,
    Brick = 5,
    Concrete = 6,
    Dirt = 7,
    Glass = 8,
    Water = 9
};

class MaterialType : public Component {
public:
    MaterialTypeEnum TypeOfMaterial = MaterialTypeEnum::Plaster;
    static void describe(TypeBuilder<MaterialType>& t);
};

} // namespace kerbside
