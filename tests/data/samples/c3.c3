module shapes::demo;
import std::io;
import std::collections::list;

/* A few shapes with an interface, a fault and a macro. */
interface Shape
{
	fn double area();
}

struct Circle (Shape) { double radius; }

struct Rect (Shape) { double w, h; }

faultdef NEGATIVE_SIZE;

const double TAU = 6.283_185_307f64;
const uint MAX_SHAPES = 0x40;

fn double Circle.area(&self) @dynamic => TAU / 2 * self.radius * self.radius;
fn double Rect.area(&self) @dynamic => self.w * self.h;

<*
 Makes a rectangle, refusing negative sizes.
 @param w "the width"
 @require h < 1e9
*>
fn Rect? make_rect(double w, double h)
{
	if (w < 0 || h < 0) return NEGATIVE_SIZE?;
	return { w, h };
}

macro @twice(#expr)
{
	#expr;
	#expr;
}

fn void main(String[] args)
{
	List{Shape} shapes;
	defer shapes.free();
	shapes.push(&&Circle{ .radius = 1.5 });
	Rect? r = make_rect(2, 3);
	if (try rect = r) shapes.push(&&rect);
	double total = 0;
	foreach (i, s : shapes)
	{
		total += s.area();
		io::printfn("shape %d: %.2f", i, s.area());
	}
	$if $defined(args[0]):
		@twice(io::printn("has arguments\t'ok'"));
	$endif
	char sep = '\n';
	io::printfn("total %f over %d shapes (max %d)", total, shapes.len(), MAX_SHAPES);
}
