;; Sum and maximum of an i32 array held in linear memory.
(module
  (import "env" "log" (func $log (param i32 i32)))
  (memory (export "memory") 1)
  (global $calls (mut i32) (i32.const 0))
  (data (i32.const 16) "sum=\00max=\0a\u{2713}")

  (type $reducer (func (param i32 i32) (result i32)))

  (func $max (type $reducer) (param $a i32) (param $b i32) (result i32)
    (select (local.get $a) (local.get $b)
            (i32.gt_s (local.get $a) (local.get $b))))

  (; Walks the array once, keeping the running sum
     and handing each element to $max. (; nested ;) ;)
  (func $reduce (export "reduce") (param $ptr i32) (param $len i32) (result i64)
    (local $i i32) (local $sum i64) (local $best i32)
    (local.set $best (i32.const 0x8000_0000))
    (block $done
      (loop $next
        (br_if $done (i32.ge_u (local.get $i) (local.get $len)))
        (local.set $sum
          (i64.add (local.get $sum)
                   (i64.extend_i32_s (i32.load offset=0 align=4
                     (i32.add (local.get $ptr) (i32.shl (local.get $i) (i32.const 2)))))))
        (local.set $best (call $max (local.get $best)
          (i32.load (i32.add (local.get $ptr) (i32.mul (local.get $i) (i32.const 4))))))
        (local.set $i (i32.add (local.get $i) (i32.const 1)))
        br $next))
    global.get $calls
    i32.const 1
    i32.add
    global.set $calls
    (call $log (local.get $best) (i32.wrap_i64 (local.get $sum)))
    (f64.const -0x1.8p3) drop
    (f32.const nan:0x200000) drop
    (f64.const 1e-3) drop
    (local.get $sum))
)
