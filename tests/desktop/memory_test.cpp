// The game in its window on SDL's offscreen driver must not grow with the
// number of frames it draws. Each run goes in a child process, which reads
// its own peak resident size when the run is over.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "host/desktop/host.h"
#include "host/desktop/options.h"

// g++ says so with __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// Peak resident size in kB ("VmHWM"), 0 when unreadable.
long peak_resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// Peak resident size of a run of `frames` frames, or -1 if the run failed.
long peak_after_frames(long frames) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop::Options options;
    options.frames = frames;
    long kb = desktop::run_desktop(options) == desktop::kExitOk ? peak_resident_kb() : -1;
    (void)!write(fds[1], &kb, sizeof kb);
    _exit(0);
  }
  close(fds[1]);
  long kb = -1;
  if (read(fds[0], &kb, sizeof kb) != static_cast<ssize_t>(sizeof kb)) kb = -1;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return kb;
}

}  // namespace

TEST(DesktopMemory, PeakStaysFlatOverManyOffscreenFrames) {
#if defined(UNDER_ADDRESS_SANITIZER)
  // AddressSanitizer keeps freed memory aside for a while: the peak would
  // measure that, not the game.
  GTEST_SKIP() << "peak memory means nothing under AddressSanitizer";
#endif
  const long short_run = peak_after_frames(60);
  const long long_run = peak_after_frames(1200);
  ASSERT_GT(short_run, 0) << "the 60-frame run failed";
  ASSERT_GT(long_run, 0) << "the 1,200-frame run failed";
  EXPECT_LE(long_run - short_run, 30 * 1024)
      << "60 frames peak at " << short_run << " kB, 1,200 at " << long_run << " kB";
}
