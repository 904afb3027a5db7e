use "collections"
use "time"

/* A counter actor that reports totals
   /* nested comment */ when asked. */
actor Counter
  """
  Counts events per name and reports them to an output stream.
  """
  let _out: OutStream
  var _counts: Map[String, U64] = Map[String, U64]
  embed _started: Array[I64] = Array[I64]

  new create(out: OutStream) =>
    _out = out

  be add(name: String, n: U64 = 1) =>
    try
      _counts.upsert(name, n, {(a, b) => a + b})?
    else
      _out.print("overflow for " + name)
    end

  be report() =>
    var total: U64 = 0
    for (name, n) in _counts.pairs() do
      total = total + n
      _out.print(name + ": " + n.string())
    end
    _out.print("total\t" + total.string() + " (0x" + Format.int[U64](total where fmt = FormatHex) + ")")

class val Sample is Stringable
  let value: F64
  new val create(value': F64) => value = value'
  fun box string(): String iso^ =>
    if value > 1.5e3 then "large" else value.string() end.clone()

primitive Limits
  fun max_events(): USize => 1_000
  fun mask(): U8 => 0b1010_0101

actor Main
  new create(env: Env) =>
    let counter = Counter(env.out)
    counter.add("open")
    counter.add("close", 3)
    let c: U32 = 'A' + 0xFF
    match c
    | let x: U32 if x > 10 => counter.report()
    else
      env.exitcode(1)
    end
