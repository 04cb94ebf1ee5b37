// The sharp bilinear filter's fragment shader, which both drawing devices
// use to put the game's picture on a screen of any size: the desktop's full
// screen (GLSL 1.10) and the browser's canvas (GLSL ES 1.00), each after its
// own first line (a version, or a precision). Each screen pixel takes the
// colour the picture would have if it were first scaled by a whole factor
// with nearest filtering and then filtered linearly to the screen's size,
// without drawing that large picture. Where the two texels of the large
// picture a screen pixel lies between are copies of one game pixel, that
// game pixel's colour is taken as it is; where they come from two game
// pixels (a seam), the texture's own filtering mixes those two by the same
// weight (linear; nearest at a whole scale, where none is mixed).
#pragma once

// clang-format off
inline constexpr const char* sharpFilterFragmentShader = R"(
uniform sampler2D picture;
uniform vec2 texelSize; // 1 / the picture's size in texels
uniform float wholeFactor;
uniform float perWhole; // 1 / wholeFactor
varying vec2 pictureTexel; // where this pixel's centre falls on the picture, in texels
void main() {
    vec2 large = pictureTexel * wholeFactor - 0.5; // on the picture scaled up whole
    vec2 below = floor(large);
    // Large texels n and n + 1 are copies of game pixels floor(n / wholeFactor)
    // and the next; + 0.5 keeps a rounded 1 / wholeFactor off the integers.
    vec2 from = floor((below + 0.5) * perWhole);
    vec2 to = floor((below + 1.5) * perWhole);
    vec2 texel = from + 0.5 + (to - from) * (large - below);
    gl_FragColor = vec4(texture2D(picture, texel * texelSize).rgb, 1.0);
}
)";
// clang-format on
