/*
 * Registers the surface kind as one enum field, Plaster by default.
 */
#include "presentation/MaterialType.h"

#include "platform/data/registry.h"

namespace kerbside {

void MaterialType::describe(TypeBuilder<MaterialType>& t) {
    t.field("TypeOfMaterial", &MaterialType::TypeOfMaterial);
}

} // namespace kerbside
