// Textured quad with a simple compute pass that fades the texture.
enable f16;

struct Uniforms {
    transform : mat4x4f,
    tint      : vec4<f32>,
    time      : f32,
}

struct VertexOut {
    @builtin(position) position : vec4f,
    @location(0) uv : vec2f,
}

@group(0) @binding(0) var<uniform> uniforms : Uniforms;
@group(0) @binding(1) var image : texture_2d<f32>;
@group(0) @binding(2) var image_sampler : sampler;
@group(1) @binding(0) var output : texture_storage_2d<rgba8unorm, write>;

const QUAD = array<vec2f, 4>(vec2f(-1.0, -1.0), vec2f(1.0, -1.0), vec2f(-1.0, 1.0), vec2f(1.0, 1.0));
override fade_rate : f32 = 0.25;

@vertex
fn vs_main(@builtin(vertex_index) index : u32) -> VertexOut {
    var out : VertexOut;
    let corner = QUAD[index];
    out.position = uniforms.transform * vec4f(corner, 0.0, 1.0);
    out.uv = corner * 0.5 + vec2f(0.5);
    return out;
}

@fragment
fn fs_main(in : VertexOut) -> @location(0) vec4f {
    let colour = textureSample(image, image_sampler, in.uv);
    if (colour.a < 0.01) {
        discard;
    }
    return colour * uniforms.tint;
}

/* One invocation per texel; /* nested */ comments are allowed. */
@compute @workgroup_size(8, 8, 1)
fn fade(@builtin(global_invocation_id) id : vec3u) {
    let size = textureDimensions(image);
    if (any(id.xy >= size)) { return; }
    let texel = textureLoad(image, vec2i(id.xy), 0);
    let k = clamp(1.0 - fade_rate * uniforms.time, 0.0, 1.0);
    textureStore(output, id.xy, vec4f(texel.rgb * k, texel.a));
    let mask = 0xffu & (id.x << 2u);
    let half_value : f16 = 1.5h;
}
