// Parametric wall bracket with screw holes
use <MCAD/boxes.scad>
include <settings.scad>

/* [Dimensions] */
width = 40;        // mm
height = 60;
thickness = 4.5;
hole_d = 3.2;
fillet = 1e0;
$fn = 48;

label = "Bracket \"A\"\n";

function hole_positions(w, h, n = 2) =
    [for (i = [0 : n - 1]) [w / 2, h * (i + 1) / (n + 1)]];

module screw_hole(d = hole_d, depth = thickness) {
    translate([0, 0, -0.1])
        cylinder(h = depth + 0.2, d1 = d, d2 = d * 2, center = false);
}

module plate(w, h, t) {
    difference() {
        hull() {
            for (x = [fillet, w - fillet], y = [fillet, h - fillet])
                translate([x, y, 0]) cylinder(r = fillet, h = t);
        }
        for (p = hole_positions(w, h)) translate([p[0], p[1], 0]) screw_hole();
    }
}

module bracket() {
    plate(width, height, thickness);
    rotate([90, 0, 0])
        mirror([0, 1, 0])
            plate(width, height / 2, thickness);
    if ($preview) %translate([0, -5, 0]) cube([width, 1, 1]);
}

assert(hole_d < thickness * 2, str("hole too large: ", hole_d));
echo(label, version(), len(hole_positions(width, height)));
color("SteelBlue", 0.8) bracket();
#translate([width + 10, 0, 0]) linear_extrude(height = 2) text("v2", size = 8);
