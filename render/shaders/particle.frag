#version 300 es
// Particles: a round spot fading to its rim.
precision mediump float;
in vec4 v_color;
in vec2 v_corner;
out vec4 o_color;
void main() {
    float r = dot(v_corner, v_corner);
    if (r > 1.0) discard;
    o_color = vec4(v_color.rgb, v_color.a * (1.0 - r));
}
