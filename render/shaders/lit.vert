#version 300 es
// Models: places a vertex in the world and in the sun's shadow map. Built with VERTEX_LIGHTS
// (the cheapest quality) it also works out the point and spot lights here, once a vertex
// instead of once a pixel.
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

#ifdef VERTEX_LIGHTS
uniform int u_light_count;
uniform vec4 u_light_position[4];  // xyz, range
uniform vec4 u_light_color[4];     // rgb times intensity, cosine of half the spot cone (-1: point)
uniform vec3 u_light_direction[4];
out vec3 v_lights;
#endif

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_color = a_color;
    v_glow = a_glow;
    v_shadow = (u_shadow_matrix * world).xyz;
    gl_Position = u_view_projection * world;
#ifdef VERTEX_LIGHTS
    vec3 n = normalize(v_normal);
    v_lights = vec3(0.0);
    for (int i = 0; i < u_light_count; ++i) {
        vec3 to = u_light_position[i].xyz - world.xyz;
        float d = length(to);
        vec3 l = to / max(d, 1e-4);
        float reach = clamp(1.0 - d / u_light_position[i].w, 0.0, 1.0);
        float cone = 1.0;
        if (u_light_color[i].w > -1.0)
            cone = smoothstep(u_light_color[i].w, mix(u_light_color[i].w, 1.0, 0.2),
                              dot(-l, u_light_direction[i]));
        v_lights += u_light_color[i].rgb * max(dot(n, l), 0.0) * reach * reach * cone;
    }
#endif
}
