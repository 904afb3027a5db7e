// Runs files through a fuzz harness without a fuzzer: each argument is a file or a directory whose regular files
// are run in name order. The ordinary build links this into every harness, so CTest replays the seed corpus and
// the crashers on every run, sanitizers included. An input that takes longer than InputSeconds is a hang: the
// replay aborts with its name.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// Far above what any input takes in the sanitizer build (a second at most), far below what the hangs found took.
constexpr auto InputSeconds = std::chrono::seconds(10);

// Watches the replay from a thread of its own: an input still running InputSeconds after it started aborts the
// process with its name.
class HangWatch {
 public:
  HangWatch() : thread_([this] { watch(); }) {}
  ~HangWatch() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  void start(std::string name) {
    std::lock_guard lock(mutex_);
    name_ = std::move(name);
    ++serial_;
    running_ = true;
    changed_.notify_all();
  }
  void stop() {
    std::lock_guard lock(mutex_);
    running_ = false;
    changed_.notify_all();
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    while (!done_) {
      if (!running_) {
        changed_.wait(lock);
        continue;
      }
      const unsigned long serial = serial_;
      if (!changed_.wait_for(lock, InputSeconds, [&] { return done_ || !running_ || serial_ != serial; })) {
        std::fprintf(stderr, "hang: input takes too long: %s\n", name_.c_str());
        std::fflush(stderr);
        std::abort();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::string name_;
  unsigned long serial_ = 0;
  bool running_ = false;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);

  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path path(argv[i]);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
      inputs.insert(inputs.end(), files.begin(), files.end());
    } else if (std::filesystem::is_regular_file(path, ec)) {
      inputs.push_back(path);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "no input files\n");
    return 1;
  }

  HangWatch watch;
  for (const auto& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
      return 1;
    }
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    watch.start(path.string());
    LLVMFuzzerTestOneInput(data.data(), data.size());
    watch.stop();
  }
  std::printf("%zu inputs replayed\n", inputs.size());
  return 0;
}
