#ifndef ENGINE_CCTYPES_H
#define ENGINE_CCTYPES_H

#include "engine/cocoa/CCGeometry.h"

namespace engine {

struct ccColor3B {
    unsigned char r;
    unsigned char g;
    unsigned char b;
};

struct ccColor4B {
    unsigned char r;
    unsigned char g;
    unsigned char b;
    unsigned char a;
};

// Components from 0 to 1.
struct ccColor4F {
    float r;
    float g;
    float b;
    float a;
};

constexpr ccColor3B ccc3(unsigned char r, unsigned char g, unsigned char b)
{
    return ccColor3B{r, g, b};
}

constexpr ccColor4B ccc4(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    return ccColor4B{r, g, b, a};
}

constexpr ccColor4F ccc4f(float r, float g, float b, float a)
{
    return ccColor4F{r, g, b, a};
}

inline constexpr ccColor3B ccWHITE = {255, 255, 255};
inline constexpr ccColor3B ccYELLOW = {255, 255, 0};
inline constexpr ccColor3B ccBLUE = {0, 0, 255};
inline constexpr ccColor3B ccGREEN = {0, 255, 0};
inline constexpr ccColor3B ccRED = {255, 0, 0};
inline constexpr ccColor3B ccMAGENTA = {255, 0, 255};
inline constexpr ccColor3B ccBLACK = {0, 0, 0};
inline constexpr ccColor3B ccORANGE = {255, 127, 0};
inline constexpr ccColor3B ccGRAY = {166, 166, 166};

// Source and destination GL blend factors.
struct ccBlendFunc {
    unsigned int src;
    unsigned int dst;
};

struct ccVertex2F {
    float x;
    float y;
};

struct ccVertex3F {
    float x;
    float y;
    float z;
};

struct ccTex2F {
    float u;
    float v;
};

// One corner of a textured, coloured quad: 24 bytes, the layout the vertex attributes read.
struct ccV3F_C4B_T2F {
    ccVertex3F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};

// Corner k of quad i is vertex 4i + k.
struct ccV3F_C4B_T2F_Quad {
    ccV3F_C4B_T2F tl;
    ccV3F_C4B_T2F bl;
    ccV3F_C4B_T2F tr;
    ccV3F_C4B_T2F br;
};

static_assert(sizeof(ccV3F_C4B_T2F) == 24, "a quad corner is read by the GPU as 24 bytes");

// Bezier path relative to (or, for the absolute variant, in) the parent's coordinates.
typedef struct _ccBezierConfig {
    CCPoint endPosition;
    CCPoint controlPoint_1;
    CCPoint controlPoint_2;
} ccBezierConfig;

}  // namespace engine

#endif
