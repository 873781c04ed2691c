#pragma once
// Texts that stand in the world rather than on a canvas (a car's plate): each Text on an
// object without a layout rectangle is laid out as glyph quads in its object's XY plane,
// facing +Z. It fits the face of the box it is stuck on (the plate), else it is fontSize
// centimetres tall. The glyphs come from the interface's font atlas, so every letter the
// interface has (the Turkish ones too) is drawn the same way in 3D.

#include <vector>

namespace kerbside {

class Scene;

// Adds the world texts of `scene` to `verts` as triangles of 9 floats each (position, uv,
// colour), in world space. Needs the interface's fonts loaded.
void buildWorldTexts(Scene& scene, std::vector<float>& verts);

} // namespace kerbside
