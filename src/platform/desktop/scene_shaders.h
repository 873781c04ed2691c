/*
 * Supplies the scene's shader sources as GLSL bodies that pair up by stage: sky, lit, depth and
 * particle. No string carries a #version line or a default float precision, so those have to stand
 * in front of each when it is compiled. toneMap defines toneMapped, which skyFragment and
 * litFragment call, so it must come ahead of either. The lit pair is cut to size by macros tested
 * with #if, each needing a numeric value; NORMAL_MAP and MATTE add varyings and must be the same
 * in both stages. The depth pair fills the map that sunShadow in litFragment compares against.
 */
#pragma once
// The scene's GLSL, in the common subset of GLSL 3.30 core and GLSL ES 3.00.

namespace kerbside::scene_shaders {

// A soft shoulder: colours up to the knee stay as authored, brighter light rolls off
// towards white instead of clipping.
inline const char* toneMap = R"(
uniform float uExposure;
uniform float uToneMap;
vec3 toneMapped(vec3 c) {
    c *= uExposure;
    if (uToneMap < 0.5) return c;
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
}
)";

// Makes one oversized triangle from the vertex number alone, so a draw of three vertices needs no
// attributes. Vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3), which covers the whole
// screen without a diagonal seam, and vNdc runs from -1 to 1 across the visible part. As z equals
// w, the depth is exactly 1.0 under the default depth range: against a buffer cleared to 1.0 the
// sky passes a less-or-equal test but fails a strict less.
inline const char* skyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0); // on the far plane: behind everything drawn

}
)";

// Takes each pixel's view ray as its unprojected far point minus its near point, so it needs no
// camera position, but uInvViewProj must be the inverse of the matrix the scene is drawn with. The
// upper gradient climbs quickly (at y 0.1 it is already a quarter of the way to uTop), and the
// lower one reaches uBottom at y -1/3. uSunDir points the way the light travels, hence the minus,
// and must be of unit length for the powers to hold. In toneMapped a channel of 1.0 at exposure 1
// comes out near 0.93.
inline const char* skyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
// Day and night cube maps blended by the sky's transition; without them, the gradient.
uniform float uHasCube;
uniform float uCubeBlend;
uniform samplerCube uDayCube;
uniform samplerCube uNightCube;
uniform vec3 uFogColor;
uniform float uFogHaze; // how much of the fog colour the horizon takes
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float y = dir.y;
    vec3 c;
    if (uHasCube > 0.5) {
        c = mix(texture(uDayCube, dir).rgb, texture(uNightCube, dir).rgb, uCubeBlend);
        // The fogged distance and the sky meet in the fog's colour.
        c = mix(c, uFogColor, uFogHaze * (1.0 - smoothstep(0.0, 0.3, abs(y))));
    } else {
        c = y > 0.0 ? mix(uHorizon, uTop, pow(clamp(y, 0.0, 1.0), 0.6))
                    : mix(uHorizon, uBottom, clamp(-y * 3.0, 0.0, 1.0));
    }
    float sun = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(sun, 400.0) * 2.0 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(toneMapped(c), 1.0);
}
)";

// Shares its uniforms with litFragment, so uCameraPos, uSunDir and the rest need one value for
// both. The ambient share is 0.55 for a face looking down, 0.775 for a wall and 1.0 for one
// looking up. With uWorldTile at 4, a wall facing x at world z 10 and y 2 gets uv (2.5, 0.5); a
// tie between axes goes to the top projection first. uUvTransform applies after either kind of uv.
// Mirroring only one of its axes flips the handedness in vTangent.w, while mirroring both leaves
// it and turns xyz round.
inline const char* litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aTangent; // xyz along +u; w * cross(normal, xyz) up the picture
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform; // offset xy, scale zw
uniform float uWorldTile;  // metres per texture repeat; 0 uses the mesh's own uvs
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#if NORMAL_MAP
out vec4 vTangent; // the picture's right in the world; w * cross(normal, xyz) is its up
#endif
#if MATTE
// Lit at the corners, as the pixel shader would light them without highlights: the sky's
// and the folded lights' share, and the sun's, which the pixel's shadow then darkens.
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uPointDir;
uniform vec3 uPointColor;
out vec3 vLight;
out vec3 vSunLight;
#endif
void main() {
    vec4 w = uModel * vec4(aPosition, 1.0);
    vWorld = w.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
#if MATTE
    vec3 n = dot(vNormal, uCameraPos - w.xyz) < 0.0 ? -vNormal : vNormal;
    vLight = uAmbient * mix(0.55, 1.0, n.y * 0.5 + 0.5) +
             uPointColor * (0.2 + 0.8 * max(dot(n, uPointDir), 0.0));
    vSunLight = uSunColor * max(dot(n, -uSunDir), 0.0);
#endif
    vec2 uv = aUv;
#if NORMAL_MAP
    // Directions along the surface move with the model, like positions do; a mirroring
    // model turns the handedness round.
    mat3 turn = mat3(uModel);
    vTangent = vec4(turn * aTangent.xyz, determinant(turn) < 0.0 ? -aTangent.w : aTangent.w);
#endif
    if (uWorldTile > 0.0) {
        // Scenery scaled to size keeps its texture at a steady size: project the world
        // position onto the face's main plane.
        vec3 a = abs(vNormal);
        bool top = a.y >= a.x && a.y >= a.z;
        uv = (top ? w.xz : a.x >= a.z ? w.zy : w.xy) / uWorldTile;
#if NORMAL_MAP
        // The picture's axes are then the world's: up the picture is towards smaller v.
        vec3 right = top || a.x < a.z ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 0.0, 1.0);
        vec3 up = top ? vec3(0.0, 0.0, -1.0) : vec3(0.0, -1.0, 0.0);
        vTangent = vec4(right, dot(cross(vNormal, right), up) < 0.0 ? -1.0 : 1.0);
#endif
    }
    vUv = uv * uUvTransform.zw + uUvTransform.xy;
#if NORMAL_MAP
    // A texture scaled by a negative amount is a mirrored picture.
    vTangent *= vec4(vec3(sign(uUvTransform.z)), sign(uUvTransform.z * uUvTransform.w));
#endif
    gl_Position = uViewProj * w;
}
)";

// Works in a fixed order: cut-out, normal, light, reflection, emission, fog, tone curve, so
// glowing windows fade into the fog too. MATTE must not meet GLOSSY and PIXEL_LIGHTS unless CHEAP
// is set, as gloss is then undeclared. Samplers of different types need different texture units
// even where a branch skips them, or GL refuses the draw. A light at half its range gives (1 -
// 0.5) squared, a quarter; a spot with uLightCos 0.8 is at full strength from 0.86 inwards. Fog of
// density 0.01 covers 63% at 100 metres.
inline const char* litFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
// Point lights added up for the thing as a whole, as one light from one direction: at the
// cheap level all of them, else those not important (a room's fill). Spot lights (headlight
// beams) stay per pixel, or their pool on the road would be lost.
uniform vec3 uPointDir;
uniform vec3 uPointColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uReflection;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;    // direction the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform int uPixelLights;
uniform vec3 uLightPos[8];
uniform vec3 uLightColor[8];
uniform vec3 uLightDir[8];
uniform float uLightRange[8];
uniform float uLightCos[8]; // cosine of the half cone; -2 for point lights
uniform vec3 uFogColor;
uniform float uFogDensity;
// The most fog a thing takes: 1 for all, less for far scenery (the skyline), which then
// fades into uFarFog (the fog by day, darker after dark, so the blocks stand as silhouettes
// against the sky's glow) and is held no brighter than uFarCeiling, the sky's brightness at
// the horizon, lit windows and all.
uniform float uFogLimit;
uniform vec3 uFarFog;
uniform float uFarCeiling;
// What glossy surfaces mirror: the nearest reflection probe's cube map, else the sky's.
uniform float uHasProbe;
uniform float uProbeIntensity;
uniform samplerCube uProbe;
uniform float uHasSkyCube;
uniform float uSkyBlend;
uniform samplerCube uDayCube;
uniform samplerCube uNightCube;
// Water: foam streaks drawn where the material carries "_FoamDir", moved by it.
uniform float uFoamDir;
// glTF's emissive texture, times uEmission.
uniform sampler2D uEmissionMap;
#if NORMAL_MAP
// A tangent-space normal map (glTF's: x right, y up the picture), x and y times uBumpScale.
uniform float uBumpScale;
uniform sampler2D uNormalMap;
in vec4 vTangent;
#endif
#if MATTE
in vec3 vLight;
in vec3 vSunLight;
#endif
out vec4 fragColor;

#if SHADOW_TAPS > 0
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel; // one texel, in shadow-map units
uniform float uReceive;     // 0 for renderers that take no shadows

// How much sun reaches this point: percentage-closer filtering, each tap itself a 2x2
// filtered comparison. Fades out towards the edge of the shadowed area.
float sunShadow(vec3 world, vec3 n) {
    if (uReceive < 0.5) return 1.0;
    vec4 p = uShadowMatrix * vec4(world + n * 0.03, 1.0);
    vec3 s = p.xyz / p.w;
    vec2 edge = min(s.xy, 1.0 - s.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    if (fade <= 0.0 || s.z >= 1.0) return 1.0;
    s.z -= 0.0012;
#if SHADOW_TAPS == 1
    float lit = texture(uShadowMap, s);
#else
    float d = uShadowTexel * 0.75;
    float lit = 0.25 * (texture(uShadowMap, s + vec3(-d, -d, 0.0)) +
                        texture(uShadowMap, s + vec3(d, -d, 0.0)) +
                        texture(uShadowMap, s + vec3(-d, d, 0.0)) +
                        texture(uShadowMap, s + vec3(d, d, 0.0)));
#endif
    return mix(1.0, lit, fade);
}
#endif

vec3 sky(vec3 d) {
    return d.y > 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(d.y, 0.0, 1.0), 0.6))
                     : mix(uSkyHorizon, uSkyBottom, clamp(-d.y * 3.0, 0.0, 1.0));
}

vec3 environment(vec3 d) {
    if (uHasProbe > 0.5) return texture(uProbe, d).rgb * uProbeIntensity;
    if (uHasSkyCube > 0.5)
        return mix(texture(uDayCube, d).rgb, texture(uNightCube, d).rgb, uSkyBlend);
    return sky(d);
}

// Two crossing wave trains; their crests, where both are high, are the foam.
float foam(vec2 p, float shift) {
    float a = sin(p.x * 0.21 + p.y * 0.09 + shift * 2.6 + sin(p.y * 0.07 + shift) * 2.5);
    float b = sin(p.y * 0.27 - p.x * 0.06 - shift * 1.9 + sin(p.x * 0.11) * 2.0);
    float fine = sin(p.x * 1.3 + p.y * 0.9 + shift * 4.0) * sin(p.y * 1.7 - p.x * 0.4);
    return smoothstep(0.45, 0.9, a * 0.55 + b * 0.45 + fine * 0.18 + 0.2);
}

void main() {
    vec4 base = uColor;
#if TEXTURED
    base *= texture(uTexture, vUv);
#endif
    // Cut-out: the clear parts of a texture (road markings, decals) show what lies below.
    if (base.a < 0.02) discard;
#if FOAM
    base.rgb = mix(base.rgb, vec3(0.92, 0.95, 0.97), foam(vWorld.xz, uFoamDir) * 0.85);
#endif
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    // Lit from the side it is seen from: the scene camera mirrors the view and the chase
    // view does not, so the winding cannot tell.
    if (dot(n, v) < 0.0) n = -n;
    vec3 surface = n; // before any normal map: the shadow's offset goes off the real surface
#if NORMAL_MAP
    {
        vec3 b = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
        b.xy *= uBumpScale;
        vec3 t = vTangent.xyz - n * dot(n, vTangent.xyz);
        t *= inversesqrt(max(dot(t, t), 1e-12));
        // The picture's up from the mesh's own side, whichever side is seen.
        vec3 bumped = t * b.x + vTangent.w * cross(normalize(vNormal), t) * b.y + n * b.z;
        if (dot(bumped, bumped) > 1e-8) n = normalize(bumped);
    }
#endif
#if MATTE
    float shade = 1.0;
#if SHADOW_TAPS > 0 && SHADOWED
    shade = sunShadow(vWorld, surface);
#endif
    vec3 light = vLight + vSunLight * shade;
#else
    // Hemisphere ambient from the sky and ground, a wrapped sun, Blinn highlights.
    vec3 ambient = uAmbient * mix(0.55, 1.0, n.y * 0.5 + 0.5);
    vec3 l = -uSunDir;
    float ndl = max(dot(n, l), 0.0);
    float shade = 1.0;
#if SHADOW_TAPS > 0 && SHADOWED
    if (ndl > 0.0) shade = sunShadow(vWorld, surface);
#endif
    vec3 sunLight = uSunColor * shade;
    vec3 light = ambient + sunLight * ndl;
    light += uPointColor * (0.2 + 0.8 * max(dot(n, uPointDir), 0.0));
#endif
#if CHEAP || MATTE
    vec3 specular = vec3(0.0);
#else
    vec3 h = normalize(l + v);
    float gloss = mix(24.0, 160.0, clamp(uReflection, 0.0, 1.0));
    vec3 specular = sunLight * pow(max(dot(n, h), 0.0), gloss) * (0.15 + uReflection) * step(0.0, ndl);
#endif
    // Looping costs the software rasteriser even where nothing is lit: only the lights that
    // reach this thing are listed, and at the cheap level only its spot lights. A thing
    // none of them reach has no loop at all: its one empty pass cost a third of a room.
#if PIXEL_LIGHTS
    for (int i = 0; i < 8; ++i) {
        if (i >= uPixelLights) break;
        vec3 d = uLightPos[i] - vWorld;
        float dist = length(d);
        if (dist >= uLightRange[i]) continue; // out of reach: skip the costly part
        vec3 ld = d / max(dist, 0.0001);
        float fall = clamp(1.0 - dist / uLightRange[i], 0.0, 1.0);
        fall *= fall;
        float cone = 1.0;
        if (uLightCos[i] > -1.5)
            cone = smoothstep(uLightCos[i], mix(uLightCos[i], 1.0, 0.3), dot(-ld, uLightDir[i]));
        vec3 c = uLightColor[i] * fall * cone;
        light += c * max(dot(n, ld), 0.0);
#if !CHEAP && GLOSSY
        // Highlights of the small lights only on what is glossy: most of the frame is not.
        specular += c * pow(max(dot(n, normalize(ld + v)), 0.0), gloss) * (0.1 + uReflection);
#endif
    }
#endif
    vec3 color = base.rgb * light + specular;
#if GLOSSY && CHEAP
    // Glossy paint still reads as glossy: a flat share of the sky, no angle term; a probe
    // costs one look-up (an unbound one reads black, and counts for nothing).
    vec3 mirrored = mix(uSkyHorizon, texture(uProbe, reflect(-v, n)).rgb * uProbeIntensity, uHasProbe);
    color = mix(color, mirrored, uReflection * 0.3);
#elif GLOSSY
    // Paint and glass mirror their surroundings, more at grazing angles.
    float fresnel = uReflection * (0.25 + 0.75 * pow(1.0 - max(dot(n, v), 0.0), 4.0));
    color = mix(color, environment(reflect(-v, n)), clamp(fresnel, 0.0, 1.0));
#endif
    // Lamps and lit windows: what the emission map shows glows, the rest stays dark.
    vec3 emission = uEmission;
#if EMISSION_MAP
    emission *= texture(uEmissionMap, vUv).rgb;
#endif
    color += emission;
#if FOG
    float dist = length(uCameraPos - vWorld);
    float fog = 1.0 - exp(-(uFogDensity * dist) * (uFogDensity * dist));
    float near = step(0.999, uFogLimit);
    color = mix(color, mix(uFarFog, uFogColor, near), clamp(fog, 0.0, 1.0) * uFogLimit);
    // Held by its brightness, so a lit window keeps its warmth.
    const vec3 luma = vec3(0.2126, 0.7152, 0.0722);
    float ceiling = min(1.0, uFarCeiling / max(dot(color, luma), 1e-4));
    color = mix(color * ceiling, color, near);
#endif
    fragColor = vec4(toneMapped(color), base.a);
}
)";

// Depth only, for the sun's shadow map.
inline const char* depthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * uModel * vec4(aPosition, 1.0);
}
)";

// The colour is a filler, since the depth that sunShadow compares is written by the pipeline
// itself. Neither depth stage handles uvs or discards, so a cut-out texture casts the shadow of
// its whole mesh. The position sits at location 0 as in litVertex, which lets one mesh layout
// serve both passes. sunShadow reads its coordinates straight as 0 to 1, so uShadowMatrix has to
// hold the uViewProj used here followed by a halving and a shift by 0.5.
inline const char* depthFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Positions arrive in world space, since no model matrix is applied: whatever fills the buffer has
// already placed and turned each corner. The attribute layout is its own, with the uv at location
// 1 where litVertex has its normal, and the colour at location 2, so a vertex array set up for the
// lit meshes doesn't fit here. The colour is interpolated between the corners, which allows a fade
// across one particle.
inline const char* particleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Takes no light, no fog and no tone curve, so a particle's colour reaches the frame as given,
// whatever uExposure says, and doesn't dim with distance as the lit meshes around it do. With a
// texture, the sample is multiplied by the vertex colour, alpha included. The colour is not
// multiplied by the alpha, so blending has to weigh it by source alpha. Nothing is discarded: even
// a wholly clear pixel would write depth if depth writes were left on.
inline const char* particleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uHasTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uHasTexture > 0.5) c *= texture(uTexture, vUv);
    else c.a *= smoothstep(1.0, 0.6, length(vUv * 2.0 - 1.0));
    fragColor = c;
}
)";

} // namespace kerbside::scene_shaders
