// Instruction definitions for a toy 32-bit RISC target.
include "llvm/Target/Target.td"

/* Register classes and
   instruction formats. */
class ToyReg<bits<5> enc, string n> : Register<n> {
  let HWEncoding{4-0} = enc;
  let Namespace = "Toy";
}

foreach i = 0...15 in
  def R#i : ToyReg<i, "r"#i>;

def GPR : RegisterClass<"Toy", [i32], 32, (sequence "R%u", 0, 15)>;

class ToyInst<bits<6> opcode, dag outs, dag ins, string asmstr,
              list<dag> pattern> : Instruction {
  field bits<32> Inst;
  let Namespace = "Toy";
  let Inst{31-26} = opcode;
  let OutOperandList = outs;
  let InOperandList = ins;
  let AsmString = asmstr;
  let Pattern = pattern;
  bit isCommutable = false;
}

multiclass ArithOps<bits<6> op, string mnemonic, SDNode node> {
  def rr : ToyInst<op, (outs GPR:$dst), (ins GPR:$a, GPR:$b),
                   !strconcat(mnemonic, "\t$dst, $a, $b"),
                   [(set GPR:$dst, (node GPR:$a, GPR:$b))]>;
  def ri : ToyInst<!add(op, 0x20), (outs GPR:$dst), (ins GPR:$a, i32imm:$imm),
                   !strconcat(mnemonic, "i\t$dst, $a, $imm"),
                   [(set GPR:$dst, (node GPR:$a, imm:$imm))]>;
}

let isCommutable = true in {
  defm ADD : ArithOps<0b000001, "add", add>;
  defm MUL : ArithOps<0b000010, "mul", mul>;
}
defm SUB : ArithOps<0b000011, "sub", sub>;

defvar LoadOpcodes = [4, 5, 6];
def LastLoad {
  int Opcode = !if(!empty(LoadOpcodes), -1, !foldl(0, LoadOpcodes, acc, x, !if(!gt(x, acc), x, acc)));
  code Check = [{ return Imm >= 0 && Imm < 65536; }];
  bits<4> Mask = ?;
}
