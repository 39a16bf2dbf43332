// salon_png_check FILE [WIDTH HEIGHT]: exits 0 when the PNG is not blank
// (at least 8 colours, and at least 2 % of its pixels away from its most
// common colour) and, when given, has that size. Prints what it found.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: salon_png_check FILE [WIDTH HEIGHT]\n");
    return 64;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (!loaded) {
    std::fprintf(stderr, "png_check: cannot read \"%s\": %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) {
    std::fprintf(stderr, "png_check: cannot convert \"%s\": %s\n", argv[1], SDL_GetError());
    return 1;
  }
  std::unordered_map<Uint32, long> counts;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) ++counts[row[x]];
  }
  long most = 0;
  for (const auto& [color, n] : counts) most = n > most ? n : most;
  const long total = static_cast<long>(s->w) * s->h;
  const double other = total ? 100.0 * static_cast<double>(total - most) / static_cast<double>(total) : 0;
  std::printf("%s: %dx%d, %zu colours, %.1f %% away from the most common one\n", argv[1], s->w, s->h,
              counts.size(), other);
  bool ok = counts.size() >= 8 && other >= 2.0;
  if (argc == 4 && (s->w != std::atoi(argv[2]) || s->h != std::atoi(argv[3]))) {
    std::printf("expected %sx%s\n", argv[2], argv[3]);
    ok = false;
  }
  SDL_FreeSurface(s);
  return ok ? 0 : 1;
}
