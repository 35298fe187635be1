#version 300 es
// Models: the sun with its shadow, a sky and ground ambient term, up to four point or spot
// lights, the glowing parts, and fog that reaches the horizon colour at the far clip.
precision highp float;
precision highp sampler2DShadow;

in vec3 v_world;
in vec3 v_normal;
in vec3 v_color;
in vec4 v_glow;
in vec3 v_shadow;

uniform vec3 u_tint;
uniform vec3 u_emissive;  // the object's glow; zero while it is off
uniform vec3 u_sun_direction;  // towards the sun
uniform vec3 u_sun_color;
uniform vec3 u_sky_ambient;
uniform vec3 u_ground_ambient;
uniform int u_light_count;
uniform vec4 u_light_position[4];  // xyz, range
uniform vec4 u_light_color[4];     // rgb times intensity, cosine of half the spot cone (-1: point)
uniform vec3 u_light_direction[4];
uniform vec3 u_eye;
uniform vec3 u_fog_color;
uniform vec2 u_fog;  // where fog starts and where it is whole
uniform int u_shadow_taps;  // 0 none, 1 one filtered tap, 9 a 3x3 filter
uniform float u_shadow_texel;
uniform sampler2DShadow u_shadow_map;

out vec4 o_color;

float sunlight() {
    if (u_shadow_taps == 0) return 1.0;
    vec3 s = v_shadow;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    if (u_shadow_taps == 1) return texture(u_shadow_map, s);
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(u_shadow_map, s + vec3(vec2(x, y) * u_shadow_texel, 0.0));
    return sum / 9.0;
}

void main() {
    vec3 n = normalize(v_normal);
    vec3 albedo = v_color * u_tint;
    vec3 light = mix(u_ground_ambient, u_sky_ambient, n.y * 0.5 + 0.5);
    float facing = max(dot(n, u_sun_direction), 0.0);
    if (facing > 0.0) light += u_sun_color * facing * sunlight();
    for (int i = 0; i < u_light_count; ++i) {
        vec3 to = u_light_position[i].xyz - v_world;
        float d = length(to);
        vec3 l = to / max(d, 1e-4);
        float reach = clamp(1.0 - d / u_light_position[i].w, 0.0, 1.0);
        float cone = 1.0;
        if (u_light_color[i].w > -1.0)
            cone = smoothstep(u_light_color[i].w, mix(u_light_color[i].w, 1.0, 0.2),
                              dot(-l, u_light_direction[i]));
        light += u_light_color[i].rgb * max(dot(n, l), 0.0) * reach * reach * cone;
    }
    vec3 glow = v_glow.rgb * mix(vec3(1.0), u_emissive, v_glow.a);
    // A part glows only while its object's glow is on, which u_emissive being zero says off.
    float on = step(1e-4, u_emissive.r + u_emissive.g + u_emissive.b);
    vec3 color = albedo * light + glow * on;
    float fog = smoothstep(u_fog.x, u_fog.y, distance(v_world, u_eye));
    o_color = vec4(mix(color, u_fog_color, fog), 1.0);
}
