// The dissolve effect of the UI's nine-slice boxes: texels whose noise value
// (the red channel of _DissolveMap) lies below _DissolveThreshold are
// dropped; those just above it take the edge colour _Color, as much as its
// alpha says (a transparent _Color draws no edge).
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D _DissolveMap;
uniform float _DissolveThreshold;
uniform vec4 _Color;

const float kEdgeWidth = 0.08;

void main() {
    vec4 colour = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    float noise = texture2D(_DissolveMap, v_texCoord).r;
    if (noise < _DissolveThreshold) discard;
    float edge = 1.0 - smoothstep(_DissolveThreshold, _DissolveThreshold + kEdgeWidth, noise);
    gl_FragColor = mix(colour, vec4(_Color.rgb * colour.a, colour.a), edge * _Color.a);
}
