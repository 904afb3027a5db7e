from algorithm import vectorize, parallelize
from memory import UnsafePointer
from sys import simdwidthof
import math

alias dtype = DType.float32
alias width = simdwidthof[dtype]()

@value
struct Matrix[rows: Int, cols: Int]:
    """A dense row-major matrix of float32 values."""
    var data: UnsafePointer[Scalar[dtype]]

    fn __init__(out self):
        self.data = UnsafePointer[Scalar[dtype]].alloc(rows * cols)
        for i in range(rows * cols):
            self.data[i] = 0.0

    fn __getitem__(self, y: Int, x: Int) -> Scalar[dtype]:
        return self.data.load(y * cols + x)

    fn __setitem__(mut self, y: Int, x: Int, val: Scalar[dtype]):
        self.data.store(y * cols + x, val)

    @always_inline
    fn scale(mut self, factor: Float32):
        @parameter
        fn kernel[nelts: Int](i: Int):
            self.data.store(i, self.data.load[width=nelts](i) * factor)
        vectorize[kernel, width](rows * cols)


trait Shape:
    fn area(self) -> Float64: ...


struct Circle(Shape, Stringable):
    var radius: Float64

    fn area(self) -> Float64:
        return math.pi * self.radius ** 2

    fn __str__(self) -> String:
        return "Circle(r=" + str(self.radius) + ")"


def main():
    var m = Matrix[4, 4]()
    m[1, 2] = 3.5
    m.scale(2)
    let c = Circle(1.5e0)
    if c.area() > 7 and not False:
        print("area:", c.area(), "mask", 0xFF & 0b1010)
    var names = List[String]("a", 'b')
    for name in names:
        print(name[], end="\n")  # dereference the reference
    raise Error("done")
