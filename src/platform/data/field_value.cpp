/*
 * Builds the scene dump's values, each either a scalar or a list grown item by item.
 */
#include "platform/data/field_value.h"

#include <utility>

namespace kerbside {

FieldValue fieldNull() {
    return FieldValue{};
}

FieldValue fieldFlag(bool v) {
    FieldValue out;
    out.scalar = v;
    return out;
}

FieldValue fieldInteger(long long v) {
    FieldValue out;
    out.scalar = v;
    return out;
}

FieldValue fieldNumber(double v) {
    FieldValue out;
    out.scalar = v;
    return out;
}

FieldValue fieldText(const std::string& v) {
    FieldValue out;
    out.scalar = v;
    return out;
}

FieldValue fieldList() {
    FieldValue out;
    // Tells an empty list from null, as both have an empty scalar and no items.
    out.isList = true;
    return out;
}

// Leaves isList alone, so the list must come from fieldList.
void addToList(FieldValue& list, FieldValue item) {
    list.list.push_back(std::move(item));
}

} // namespace kerbside
