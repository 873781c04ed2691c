/*
 * Binds the surface kind to its field name, starting as Plaster.
 */
#include "presentation/MaterialType.h"

namespace kerbside {

void MaterialType::describe(TypeBuilder<MaterialType>& t) {
    t.field("TypeOfMaterial", &MaterialType::TypeOfMaterial);
}

} // namespace kerbside
