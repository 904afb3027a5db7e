Module:    shapes
Synopsis:  Geometric shapes with areas and a small report.
Author:    Graphics team
Copyright: (c) 2024 Example Ltd.

/* Shapes are sealed classes; area is a generic function.
   /* Block comments nest. */ */

define constant $pi :: <double-float> = 3.14159265358979d0;
define variable *shape-count* :: <integer> = 0;

define abstract class <shape> (<object>)
  constant slot shape-name :: <string>, required-init-keyword: name:;
  slot shape-color :: <symbol> = #"black", init-keyword: color:;
end class <shape>;

define sealed class <circle> (<shape>)
  constant slot radius :: <double-float>, required-init-keyword: radius:;
end class;

define sealed class <rect> (<shape>)
  constant slot width :: <integer>, required-init-keyword: width:;
  constant slot height :: <integer>, required-init-keyword: height:;
end class;

define generic area (s :: <shape>) => (a :: <real>);

define method area (c :: <circle>) => (a :: <double-float>)
  $pi * c.radius ^ 2
end method area;

define method area (r :: <rect>) => (a :: <integer>)
  r.width * r.height
end method;

define method initialize (s :: <shape>, #key) => ()
  next-method();
  *shape-count* := *shape-count* + 1;
end method;

define function large? (s :: <shape>, #key limit = 100) => (large? :: <boolean>)
  area(s) > limit
end function;

define function report (shapes :: <sequence>) => ()
  for (s in shapes, i from 1)
    let a = area(s);
    format-out("%d. %s: %=\n", i, s.shape-name, a);
    if (large?(s, limit: #x40)) format-out("   (large)\n") end;
  end for;
  block (return)
    unless (empty?(shapes)) return() end;
    signal(make(<simple-error>, format-string: "no shapes"));
  exception (e :: <error>)
    format-out("error: %s\n", condition-format-string(e));
  end block;
end function report;

report(list(make(<circle>, name: "disc", radius: 1.5d0),
            make(<rect>, name: "tile", width: 12, height: 10, color: #"red")));
