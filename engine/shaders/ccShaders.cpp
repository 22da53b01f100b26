#include "engine/shaders/ccShaders.h"

namespace engine {

// Vertex colour and texture coordinates handed to the fragment stage unchanged.
const char* const ccPositionTextureColor_vert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;

varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;

void main()
{
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    gl_Position = CC_MVPMatrix * a_position;
}
)";

const char* const ccPositionTextureColor_frag = R"(
precision lowp float;

uniform sampler2D CC_Texture0;

varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;

void main()
{
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

// Texels at or below the threshold leave no trace, not even in the stencil buffer.
const char* const ccPositionTextureColorAlphaTest_frag = R"(
precision lowp float;

uniform sampler2D CC_Texture0;
uniform float CC_alpha_value;

varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;

void main()
{
    vec4 texColor = texture2D(CC_Texture0, v_texCoord);
    if (texColor.a <= CC_alpha_value) {
        discard;
    }
    gl_FragColor = texColor * v_fragmentColor;
}
)";

// Luminance with the broadcast weights; the vertex colour is ignored so that a tinted or faded
// node still shows plainly grey.
const char* const ccPositionTextureGray_frag = R"(
precision mediump float;

uniform sampler2D u_texture;

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, texel.a);
}
)";

const char* const ccPositionColor_vert = R"(
attribute vec4 a_position;
attribute vec4 a_color;

varying lowp vec4 v_fragmentColor;

void main()
{
    v_fragmentColor = a_color;
    gl_Position = CC_MVPMatrix * a_position;
}
)";

const char* const ccPositionColor_frag = R"(
precision lowp float;

varying lowp vec4 v_fragmentColor;

void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

const char* const ccPositionTexture_vert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;

varying mediump vec2 v_texCoord;

void main()
{
    v_texCoord = a_texCoord;
    gl_Position = CC_MVPMatrix * a_position;
}
)";

const char* const ccPositionTexture_frag = R"(
precision lowp float;

uniform sampler2D CC_Texture0;

varying mediump vec2 v_texCoord;

void main()
{
    gl_FragColor = texture2D(CC_Texture0, v_texCoord);
}
)";

const char* const ccPositionTexture_uColor_vert = ccPositionTexture_vert;

const char* const ccPositionTexture_uColor_frag = R"(
precision lowp float;

uniform sampler2D CC_Texture0;
uniform vec4 u_color;

varying mediump vec2 v_texCoord;

void main()
{
    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_color;
}
)";

const char* const ccPositionTextureA8Color_vert = ccPositionTextureColor_vert;

// Alpha-only textures (glyphs, masks) take their colour from the vertices.
const char* const ccPositionTextureA8Color_frag = R"(
precision lowp float;

uniform sampler2D CC_Texture0;

varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;

void main()
{
    gl_FragColor = vec4(v_fragmentColor.rgb,
                        v_fragmentColor.a * texture2D(CC_Texture0, v_texCoord).a);
}
)";

const char* const ccPosition_uColor_vert = R"(
attribute vec4 a_position;

uniform vec4 u_color;
uniform float u_pointSize;

varying lowp vec4 v_fragmentColor;

void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

const char* const ccPosition_uColor_frag = ccPositionColor_frag;

// The draw node's shapes: the colour is premultiplied here, and the texture coordinate says how
// far across an edge band the fragment lies; inside the unit circle it is solid.
const char* const ccPositionColorLengthTexture_vert = R"(
attribute mediump vec4 a_position;
attribute mediump vec2 a_texcoord;
attribute mediump vec4 a_color;

varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;

void main()
{
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texcoord;
    gl_Position = CC_MVPMatrix * a_position;
}
)";

const char* const ccPositionColorLengthTexture_frag = R"(
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;

void main()
{
    gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord));
}
)";

// Both samplers stay on unit 0: the mask is the texture's own alpha unless a caller binds more.
const char* const ccExSwitchMask_frag = R"(
precision lowp float;

uniform sampler2D u_texture;
uniform sampler2D u_mask;

varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;

void main()
{
    vec4 texColor = texture2D(u_texture, v_texCoord);
    vec4 maskColor = texture2D(u_mask, v_texCoord);
    gl_FragColor = v_fragmentColor * vec4(texColor.rgb, maskColor.a * texColor.a);
}
)";

}  // namespace engine
