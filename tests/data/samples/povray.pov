// Glass sphere on a checkered floor
#version 3.7;
#include "colors.inc"
#include "textures.inc"

global_settings { assumed_gamma 1.0 max_trace_level 10 }

#declare Ball_Radius = 1.25;
#declare Glass_Tint = rgbf <0.9, 0.95, 1.0, 0.92>;

/* The camera looks slightly down
   at the scene. */
camera {
  location <0, 2.5, -6>
  look_at  <0, 1, 0>
  angle 45
}

light_source { <-5, 10, -8> color White area_light <2, 0, 0>, <0, 0, 2>, 4, 4 adaptive 1 jitter }
light_source { <6, 4, -3> color rgb 0.4 shadowless }

sky_sphere { pigment { gradient y color_map { [0.0 color rgb <0.6, 0.7, 1.0>] [1.0 color rgb <0.1, 0.2, 0.6>] } } }

plane {
  y, 0
  pigment { checker color White color rgb 0.2 scale 0.75 }
  finish { reflection 0.15 specular 0.3 }
}

#macro Ring(R, N)
  #local I = 0;
  #while (I < N)
    sphere {
      <R * cos(2 * pi * I / N), 0.2, R * sin(2 * pi * I / N)>, 0.2
      texture { pigment { color rgb <mod(I, 3) / 2, 0.4, 1 - I / N> } finish { phong 0.8 } }
    }
    #local I = I + 1;
  #end
#end

sphere {
  <0, Ball_Radius, 0>, Ball_Radius
  pigment { color Glass_Tint }
  finish { specular 0.9 roughness 0.001 reflection { 0.05, 0.3 fresnel on } }
  interior { ior 1.5 caustics 0.4 }
  photons { target reflection on refraction on }
}

union { Ring(2.5, 12) rotate y * clock * 360 }
#debug concat("Rendered frame ", str(frame_number, 0, 0), "\n")
