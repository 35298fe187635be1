#version 300 es
// The sky: a gradient from the horizon to the zenith along each pixel's view ray, a sun disc
// by day, stars by night (a hash of the ray's direction cell decides which cells hold one).
precision highp float;
in vec4 v_near;
in vec4 v_far;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform float u_stars;  // 0 by day, 1 at night
out vec4 o_color;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
    vec3 dir = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 color = mix(u_horizon, u_zenith, sqrt(up));
    if (dir.y < 0.0) color = u_horizon * (1.0 + dir.y * 0.4);
    float sun = max(dot(dir, u_sun_direction), 0.0);
    color += u_sun_color * (pow(sun, 600.0) * 4.0 + pow(sun, 12.0) * 0.15);
    if (u_stars > 0.0 && dir.y > 0.05) {
        vec3 cell = floor(dir * 240.0);
        float h = hash(cell);
        if (h > 0.996) color += vec3(0.6 + 0.4 * hash(cell + 7.0)) * u_stars;
    }
    o_color = vec4(color, 1.0);
}
