#version 300 es
// Models: places a vertex in the world and in the sun's shadow map.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in vec4 a_glow;

uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_projection;
uniform mat4 u_shadow_matrix;  // world to shadow map texture space, 0..1

out vec3 v_world;
out vec3 v_normal;
out vec3 v_color;
out vec4 v_glow;
out vec3 v_shadow;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_color = a_color;
    v_glow = a_glow;
    v_shadow = (u_shadow_matrix * world).xyz;
    gl_Position = u_view_projection * world;
}
