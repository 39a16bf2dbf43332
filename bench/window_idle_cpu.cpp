// What the window costs on the title screen, which stands still but for a
// few bobbing buttons: CPU time (every thread, the GL rasteriser's too) per
// wall second of `salon` playing there, on SDL's offscreen driver, which
// like a virtual display and software GL gives no vsync to pace frames.
// Target: under half a core (cpu_per_wall below 0.5).
//
//   bench_window_idle_cpu --benchmark_repetitions=3
//
// `salon` replays a script with --fast up to the title screen, then plays on
// at its own pace; each iteration measures 2 s of that.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

// User and system time of process `pid` so far, in seconds.
double cpu_seconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name, which may hold blanks, in its parentheses.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class Game {
 public:
  // Starts `salon` on the title screen; false when it does not get there.
  bool start() {
    if (std::string(SALON_BINARY).empty()) return false;  // a build without the window
    const auto dir = std::filesystem::temp_directory_path();
    const std::string script = (dir / "salon_bench_idle.txt").string();
    std::ofstream(script) << "launch\nwait 8\ndump\n";  // the title, after the splash and loader
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* argv[] = {SALON_BINARY, "--script", script.c_str(), "--fast", nullptr};
    const bool spawned =
        posix_spawn(&pid_, SALON_BINARY, &actions, nullptr, const_cast<char**>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (!spawned) {
      close(out[0]);
      pid_ = -1;
      return false;
    }
    // The dump line: the replay is over and the window plays on.
    FILE* lines = fdopen(out[0], "r");
    char buf[4096];
    bool there = false;
    while (!there && std::fgets(buf, sizeof buf, lines))
      there = std::string(buf).find("\"dump\"") != std::string::npos;
    stdout_ = lines;
    return there;
  }
  pid_t pid() const { return pid_; }
  ~Game() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (stdout_) std::fclose(stdout_);
  }

 private:
  pid_t pid_ = -1;
  FILE* stdout_ = nullptr;
};

void title_screen_cpu(benchmark::State& state) {
  Game game;
  if (!game.start()) {
    state.SkipWithError("salon did not reach the title screen on the offscreen driver");
    return;
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));  // settled
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double cpu0 = cpu_seconds(game.pid());
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu += cpu_seconds(game.pid()) - cpu0;
  }
  state.counters["cpu_per_wall"] = cpu / wall;
}
BENCHMARK(title_screen_cpu)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
