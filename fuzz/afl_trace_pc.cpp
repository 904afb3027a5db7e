// Edge coverage for AFL++ from g++'s -fsanitize-coverage=trace-pc: every instrumented block calls this function,
// which marks the edge (previous block, this block) in AFL++'s shared map. Built without instrumentation.
// Block addresses are taken relative to this function, so the map is the same in every run of a PIE binary.
#include <cstdint>

extern "C" {

extern std::uint8_t* __afl_area_ptr;  // AFL++'s coverage map (65536 bytes), from afl-compiler-rt.o

static thread_local std::uintptr_t previousBlock;

void __sanitizer_cov_trace_pc() {
  const std::uintptr_t pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)) -
                            reinterpret_cast<std::uintptr_t>(&__sanitizer_cov_trace_pc);
  // Multiplicative hash to 16 bits: the map index of the block.
  const std::uintptr_t block = static_cast<std::uintptr_t>((pc * 0x9E3779B97F4A7C15ull) >> 48);
  __afl_area_ptr[block ^ previousBlock]++;
  previousBlock = block >> 1;
}

}  // extern "C"
