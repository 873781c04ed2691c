#pragma once
// Only the name of the builder a type's describe function fills in. A component header
// declares `static void describe(TypeBuilder<X>& t);` with this alone; the file that defines
// describe includes platform/data/registry.h, so most files never compile the registry.

namespace kerbside {

template <class T> class TypeBuilder;

} // namespace kerbside
