#version 300 es
// The sky: one triangle over the whole view at the far plane.
// The world points on the near and far planes behind each corner, undivided: they are linear
// across the screen, so the fragments get them interpolated instead of each multiplying.
uniform mat4 u_inverse_view_projection;
out vec4 v_near;
out vec4 v_far;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_near = u_inverse_view_projection * vec4(p, -1.0, 1.0);
    v_far = u_inverse_view_projection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
