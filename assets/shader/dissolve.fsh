// The dissolve effect of the UI's scale-9 boxes: texels whose noise value
// (the red channel of u_noise) lies below u_threshold are dropped, those just
// above it glow in u_edgeColor.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_noise;
uniform float u_threshold;
uniform float u_edgeWidth;
uniform vec4 u_edgeColor;

void main() {
    vec4 colour = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    float noise = texture2D(u_noise, v_texCoord).r;
    if (noise < u_threshold) discard;
    float edge = 1.0 - smoothstep(u_threshold, u_threshold + u_edgeWidth, noise);
    gl_FragColor = mix(colour, u_edgeColor * colour.a, edge);
}
