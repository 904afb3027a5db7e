// RUN: mlir-opt %s -canonicalize | FileCheck %s
#map = affine_map<(d0, d1) -> (d0 * 4 + d1)>
!tile = tensor<4x?xf32>

module attributes {gpu.container_module} {
  // Adds two vectors element-wise and scales the result.
  func.func @scaled_add(%a: memref<128xf32>, %b: memref<128xf32>,
                        %out: memref<128xf32>, %scale: f32) {
    %c0 = arith.constant 0 : index
    %c1 = arith.constant 1 : index
    %c128 = arith.constant 128 : index
    scf.for %i = %c0 to %c128 step %c1 {
      %x = memref.load %a[%i] : memref<128xf32>
      %y = memref.load %b[%i] : memref<128xf32>
      %sum = arith.addf %x, %y fastmath<fast> : f32
      %r = arith.mulf %sum, %scale : f32
      memref.store %r, %out[%i] : memref<128xf32>
    }
    return
  }

  func.func private @external(i32, !llvm.ptr) -> i1

  func.func @reduce(%t: tensor<8x16xf32>) -> tensor<8xf32> {
    %zero = arith.constant 0.000000e+00 : f32
    %init = tensor.empty() : tensor<8xf32>
    %fill = linalg.fill ins(%zero : f32) outs(%init : tensor<8xf32>) -> tensor<8xf32>
    %res = linalg.reduce ins(%t : tensor<8x16xf32>) outs(%fill : tensor<8xf32>) dimensions = [1]
      (%in: f32, %acc: f32) {
        %s = arith.addf %in, %acc : f32
        linalg.yield %s : f32
      }
    return %res : tensor<8xf32>
  }

  func.func @branchy(%arg0: i32) -> i32 {
    %c42 = arith.constant 42 : i32
    %cond = arith.cmpi slt, %arg0, %c42 : i32
    cf.cond_br %cond, ^bb1(%arg0 : i32), ^bb2
  ^bb1(%v: i32):
    %m = "arith.muli"(%v, %v) {overflowFlags = #arith.overflow<nsw>} : (i32, i32) -> i32
    return %m : i32
  ^bb2:
    %mask = arith.constant dense<[true, false, true, true]> : vector<4xi1>
    %h = arith.constant 0x7FC00000 : f32
    return %c42 : i32 loc("example.mlir":40:5)
  }
}
