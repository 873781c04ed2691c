/*
 * Registers the image's look (colour, texture, fill, corners) and its input behaviour (tap
 * blocking, modal, dimming) as data fields; the texture field relies on the asset header for its
 * loader.
 */
#include "platform/ui/image.h"

#include "platform/data/assets.h" // loadAssetField, for the texture field
#include "platform/data/registry.h"
#include "platform/render/texture.h"

namespace kerbside {

void Image::describe(TypeBuilder<Image>& t) {
    t.field("color", &Image::color);
    t.field("texture", &Image::texture);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillAmount", &Image::fillAmount);
    t.field("cornerRadius", &Image::cornerRadius);
    t.field("raycastTarget", &Image::raycastTarget);
    t.field("modal", &Image::modal);
    t.field("dimBehind", &Image::dimBehind);
}

} // namespace kerbside
