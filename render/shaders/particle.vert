#version 300 es
// Particles: one camera-facing square per particle, its corner from the vertex number and its
// centre, size and colour from the particle's instance data.
layout(location = 0) in vec4 a_centre_size;
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_projection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec4 v_color;
out vec2 v_corner;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    v_corner = c;
    v_color = a_color;
    vec3 p = a_centre_size.xyz + (u_right * c.x + u_up * c.y) * a_centre_size.w * 0.5;
    gl_Position = u_view_projection * vec4(p, 1.0);
}
