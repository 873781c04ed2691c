/*
 * Registers the marker's colour, its single size and its per-axis size as separate fields.
 */
#include "presentation/Gizmo_Model.h"

#include "platform/data/registry.h"

namespace kerbside {

void Gizmo_Model::describe(TypeBuilder<Gizmo_Model>& t) {
    t.field("GColor", &Gizmo_Model::GColor);
    t.field("GSize", &Gizmo_Model::GSize);
    t.field("Size", &Gizmo_Model::Size);
}

} // namespace kerbside
