// Tiled Gaussian blur, horizontal pass (compute shader, SM 5.0+).
#include "common.hlsli"
#define RADIUS 6
#define GROUP_SIZE 128

cbuffer BlurParams : register(b0)
{
    float2 InvTextureSize;
    float  Sigma;
    uint   Width;
};

Texture2D<float4>   Input  : register(t0);
RWTexture2D<float4> Output : register(u0);
SamplerState        LinearClamp : register(s0);

groupshared float4 Cache[GROUP_SIZE + 2 * RADIUS];

static const float Weights[RADIUS + 1] = {
    0.1995, 0.1760, 0.1210, 0.0648, 0.0270, 0.0088, 2.2e-3
};

struct VSOutput
{
    float4 position : SV_Position;
    float2 uv       : TEXCOORD0;
};

/* Loads one texel per thread and the apron at both ends. */
[numthreads(GROUP_SIZE, 1, 1)]
void CSMain(uint3 groupId : SV_GroupID, uint3 dtid : SV_DispatchThreadID,
            uint gi : SV_GroupIndex)
{
    int2 coord = int2(dtid.xy);
    Cache[gi + RADIUS] = Input[min(coord, int2(Width - 1, 0xFFFF))];
    if (gi < RADIUS)
    {
        Cache[gi] = Input[max(coord - int2(RADIUS, 0), 0)];
        Cache[gi + GROUP_SIZE + RADIUS] = Input[coord + int2(GROUP_SIZE, 0)];
    }
    GroupMemoryBarrierWithGroupSync();

    float4 sum = Cache[gi + RADIUS] * Weights[0];
    [unroll]
    for (int i = 1; i <= RADIUS; ++i)
    {
        sum += (Cache[gi + RADIUS - i] + Cache[gi + RADIUS + i]) * Weights[i];
    }
    Output[coord] = saturate(sum);
}

float4 PSPreview(VSOutput input) : SV_Target
{
    float4 c = Input.SampleLevel(LinearClamp, input.uv, 0.0f);
    return float4(lerp(c.rgb, dot(c.rgb, float3(0.299, 0.587, 0.114)).xxx, 0.5), 1.0h);
}
