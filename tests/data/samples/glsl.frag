#version 450 core
#extension GL_ARB_separate_shader_objects : enable
#define MAX_LIGHTS 8

/* Blinn-Phong shading with a shadow map
   and simple exponential fog. */
layout(location = 0) in vec3 vWorldPos;
layout(location = 1) in vec3 vNormal;
layout(location = 2) in vec2 vUv;
layout(location = 0) out vec4 outColor;

struct Light {
    vec4 position;   // w == 0.0 means directional
    vec3 color;
    float radius;
};

layout(std140, binding = 1) uniform Lights {
    Light lights[MAX_LIGHTS];
    uint lightCount;
};

layout(binding = 2) uniform sampler2D albedoMap;
layout(binding = 3) uniform sampler2DShadow shadowMap;
uniform mat4 lightSpace;
uniform highp float fogDensity = 0.035;

float shadowFactor(vec3 worldPos) {
    vec4 p = lightSpace * vec4(worldPos, 1.0);
    p.xyz = p.xyz / p.w * 0.5 + 0.5;
    return texture(shadowMap, vec3(p.xy, p.z - 1e-3));
}

void main() {
    vec3 base = texture(albedoMap, vUv).rgb;
    vec3 n = normalize(vNormal);
    vec3 v = normalize(-vWorldPos);
    vec3 lit = vec3(0.0);
    for (uint i = 0u; i < lightCount; ++i) {
        Light l = lights[i];
        vec3 dir = l.position.w == 0.0 ? -l.position.xyz : l.position.xyz - vWorldPos;
        float atten = clamp(1.0 - length(dir) / l.radius, 0.0, 1.0);
        vec3 ldir = normalize(dir);
        float diff = max(dot(n, ldir), 0.0);
        float shine = pow(max(dot(n, normalize(ldir + v)), 0.0), 32.0);
        lit += (diff * base + shine) * l.color * atten;
    }
    if (base.r < 0.01 && base.g < 0.01) discard;
    lit *= shadowFactor(vWorldPos);
    float fog = exp2(-fogDensity * gl_FragCoord.z / gl_FragCoord.w);
    outColor = vec4(mix(vec3(0.6, 0.7, 0.8), lit, fog), 1.0);
}
