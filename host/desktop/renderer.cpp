/*
 * Draws the engine's node tree, ad cards and overlays with OpenGL 3.3. The tree becomes a list of
 * items, each item becomes triangles in one shared vertex list, and flush sends that list to GL
 * before a change of texture, alpha threshold or clipping. Textures are made at first use and
 * cached, small ones packed together on atlas pages, and a picture without a usable file gets a
 * drawn card. A frame runs from begin_frame through the draw calls to end_frame, and read_frame
 * comes after that. The GL context must be current throughout, the destructor included.
 */
#include "host/desktop/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/assets.h"
#include "engine/input.h"
#include "engine/log.h"

namespace desktop {
namespace {

constexpr const char* kTag = "render";
constexpr const char* kSubstituteFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kPi = 3.14159265358979f;
constexpr int kDiscSegments = 24;
// Placeholder labels never get smaller than this (design units: about 9
// pixels in a 576 × 768 frame).
constexpr int kMinLabelSize = 12;
// Atlas pages of 2048 × 2048 shared by pictures up to 512 on a side; bigger
// ones (backdrops) take a texture each, so a page never holds mostly air.
constexpr int kAtlasSide = 2048, kAtlasMaxItem = 512;
// Without an alpha test every fragment a stencil draws counts.
constexpr float kNoAlphaTest = -1;

// Positions arrive in design units with y up and are mapped from 0..u_window to -1..1: in a window
// 1024 high, y = 512 lands on 0. The locations must match the attribute numbers set in init.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_window;
out vec2 v_uv;
out vec4 v_color;
void main() {
  gl_Position = vec4(a_position / u_window * 2.0 - 1.0, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

// A discarded fragment does not touch the stencil either, which is how a clip's transparent pixels
// stay out of its shape. With a threshold of -1 even alpha 0 passes.
const char* kFragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_alpha_threshold;
out vec4 o_color;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_color;
  if (c.a <= u_alpha_threshold) discard;
  o_color = c;
}
)";

// Returns 0 with the compiler's log in error, or a shader that the caller must delete.
unsigned compile(GLenum type, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

engine::Color4 tint_of(const engine::Node& node) {
  const engine::Color3 c = node.color();
  return {c.r, c.g, c.b, static_cast<uint8_t>(node.opacity())};
}

// Multiplies channels as fractions of 255; adding 127 rounds to the nearest. White leaves the
// other colour as it is: 255 * 200 gives 51000, plus 127 over 255 is 200.
engine::Color4 times(engine::Color4 a, engine::Color4 b) {
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Rounds up, so 10.2 needs 11 pixels. Written as a negated test, the check also turns NaN into 0,
// and 0 tells picture to make no card.
int texture_side(float design_units, int max_side) {
  const float v = std::ceil(design_units);
  if (!(v >= 1)) return 0;
  return static_cast<int>(std::min(v, static_cast<float>(max_side)));
}

}  // namespace

// The surface borrows the image's pixels instead of copying them, so the image must outlive it;
// saving only reads them, which is why the const_cast does no harm.
bool save_png(const FrameImage& image, const std::string& path, std::string& error) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
      SDL_PIXELFORMAT_ABGR8888);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) error = IMG_GetError();
  SDL_FreeSurface(s);
  return ok;
}

// ---- set-up ---------------------------------------------------------------------

std::unique_ptr<Renderer> Renderer::create(std::string& error) {
  std::unique_ptr<Renderer> r(new Renderer());
  // On failure the half-made renderer is destroyed here, and its destructor skips the GL names
  // that are still zero.
  if (!r->init(error)) return nullptr;
  return r;
}

bool Renderer::init(std::string& error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    // Text is lost, pictures are not: go on without labels.
    engine::log_warning(kTag, std::string("no font renderer (") + TTF_GetError() + "): labels are not drawn");
  }
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
  if (!vs) return false;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // The program keeps the attached shaders alive, so GL only marks them for deletion and frees
  // them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = "shader program does not link";
    return false;
  }
  window_uniform_ = glGetUniformLocation(program_, "u_window");
  threshold_uniform_ = glGetUniformLocation(program_, "u_alpha_threshold");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the colour bytes from 0..255 to 0..1, the range the shader multiplies in.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  GLint max_side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_side);
  // Caps the side of a card. At 4096 a square RGBA texture already takes 64 MiB, so a larger
  // driver limit is not used.
  max_texture_ = std::clamp(static_cast<int>(max_side), 64, 4096);
  // Solid shapes sample this block, so it must exist before the first one is drawn.
  white_ = white();
  // GL keeps an error until it is read, so one check here covers the calls above it.
  if (glGetError() != GL_NO_ERROR) {
    error = "OpenGL set-up failed";
    return false;
  }
  return true;
}

Renderer::~Renderer() {
  // Pictures on an atlas page carry the page's texture id but do not own it. Deleting it through
  // them would take it from the other pictures there; the pages are deleted once, further down.
  auto drop = [](Texture& t) {
    if (t.id && t.owned) glDeleteTextures(1, &t.id);
    t.id = 0;
  };
  for (auto& [name, t] : pictures_) drop(t);
  for (auto& [name, t] : bare_cards_) drop(t);
  for (auto& [name, t] : particle_textures_) drop(t);
  for (auto& [node, l] : labels_) drop(l.texture);
  for (auto& [key, t] : ad_cards_) drop(t);
  drop(white_);
  for (AtlasPage& page : atlas_) glDeleteTextures(1, &page.id);
  for (auto& [key, f] : fonts_) {
    if (f) TTF_CloseFont(f);
  }
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
  if (TTF_WasInit()) TTF_Quit();
}

// ---- textures ---------------------------------------------------------------------

Renderer::Texture Renderer::upload(SDL_Surface* surface) {
  // An id of 0 in the returned texture means failure. The caller keeps ownership of the surface;
  // only the converted copy is freed here.
  Texture t;
  if (!surface) return t;
  // NOTE: SDL2_ttf surfaces are ARGB with padded rows; converting gives RGBA
  // bytes, and the row length covers any padding that is left.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return t;
  // Binding a new texture would hand it the batch drawn so far.
  flush();
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  // The binding was changed behind use_texture's back; 0 makes its next call bind again instead of
  // trusting an old record.
  bound_texture_ = 0;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL counts the row length in pixels and SDL's pitch is in bytes, hence the division by 4. It is
  // set back to 0 after the upload, since this setting applies to later uploads as well.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  t.width = rgba->w;
  t.height = rgba->h;
  SDL_FreeSurface(rgba);
  return t;
}

// Places a picture on the newest atlas page, left to right in rows whose height is that of their
// tallest picture. Pictures too large for a page get their own texture. Places are never given
// back, so this suits textures kept for the renderer's life.
Renderer::Texture Renderer::pack(SDL_Surface* surface) {
  if (!surface) return {};
  if (surface->w > kAtlasMaxItem || surface->h > kAtlasMaxItem) return upload(surface);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return {};
  const int w = rgba->w, h = rgba->h;
  // Each picture sits in a one-texel frame copied from its own edges, so
  // linear filtering at its rim never reaches a neighbour.
  const int bw = w + 2, bh = h + 2;
  std::vector<uint32_t> framed(static_cast<size_t>(bw) * bh);
  // The clamp repeats the first and last rows for the frame: for a picture 10 high, y = 0 reads
  // row 0 and y = 11 reads row 9.
  for (int y = 0; y < bh; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                        std::clamp(y - 1, 0, h - 1) * rgba->pitch);
    uint32_t* dst = framed.data() + static_cast<size_t>(y) * bw;
    dst[0] = src[0];
    std::copy_n(src, w, dst + 1);
    dst[bw - 1] = src[w - 1];
  }
  SDL_FreeSurface(rgba);

  // The row is full, so the next one starts below its tallest picture: at x = 1900, a picture 202
  // wide with its frame would end at 2102, past 2048.
  if (!atlas_.empty() && atlas_.back().x + bw > kAtlasSide) {
    AtlasPage& p = atlas_.back();
    p.y += p.shelf;
    p.x = 0;
    p.shelf = 0;
  }
  // Triangles still waiting belong to the texture bound now and must be drawn before another is
  // bound.
  flush();
  // Only the last page is looked at; room left on earlier pages stays unused.
  if (atlas_.empty() || atlas_.back().y + bh > kAtlasSide) {
    AtlasPage page;
    glGenTextures(1, &page.id);
    glBindTexture(GL_TEXTURE_2D, page.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL leaves new texture memory undefined, so the page starts as transparent black.
    const std::vector<uint8_t> clear(static_cast<size_t>(kAtlasSide) * kAtlasSide * 4, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSide, kAtlasSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 clear.data());
    atlas_.push_back(page);
  }
  // The reference is taken only now because push_back may move the pages in memory.
  AtlasPage& page = atlas_.back();
  glBindTexture(GL_TEXTURE_2D, page.id);
  bound_texture_ = 0;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, page.x, page.y, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, framed.data());
  const float side = kAtlasSide;
  // The coordinates skip the one-texel frame and the size is the picture's own. A 4 by 4 picture
  // in the page's first corner spans 1/2048 to 5/2048. The last value marks the texture as not
  // owned.
  Texture t{page.id, w, h, (page.x + 1) / side, (page.y + 1) / side, (page.x + 1 + w) / side,
            (page.y + 1 + h) / side, false};
  page.x += bw;
  page.shelf = std::max(page.shelf, bh);
  return t;
}

// Solid shapes sample the centre of this block, two texels from its edges, so filtering finds
// nothing but white.
Renderer::Texture Renderer::white() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  Texture t = pack(s);
  SDL_FreeSurface(s);
  return t;
}

TTF_Font* Renderer::font(const std::string& path, int size) {
  if (!TTF_WasInit()) return nullptr;
  size = std::clamp(size, 1, 512);
  const auto key = std::make_pair(path, size);
  // A stored null counts as found, so a font that could not be opened is not tried again at that
  // size.
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), size);
  // The recursion goes one level deep: the inner call has the substitute's own path and so cannot
  // come back into this branch.
  if (!f && path != kSubstituteFont) {
    engine::Assets::instance().warn_once("font file:" + path,
                                         "cannot read font \"" + path + "\": using DejaVu Sans");
    f = font(kSubstituteFont, size);
  } else if (!f) {
    engine::Assets::instance().warn_once("font file:" + path,
                                         "cannot read the substitute font \"" + path + "\": no text");
  }
  fonts_[key] = f;
  return f;
}

// Draws a card in memory with SDL and packs it: either a disc without text, or an outlined
// rectangle with its text wrapped and sized to fit. Only the fill takes fill_alpha. An empty text
// gives a card without a label.
Renderer::Texture Renderer::make_card(int width, int height, Rgb fill, Rgb outline, Rgb ink,
                                      const std::string& text, uint8_t fill_alpha, bool round) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return {};
  if (round) {
    // A disc filling the box, its rim in the outline colour, clear outside.
    auto* px = static_cast<uint8_t*>(s->pixels);
    const float rx = width / 2.0f, ry = height / 2.0f;
    // The rim is a fifth of the smaller radius, kept within 1 to 3 pixels: a disc 20 across has
    // radius 10 and a rim of 2.
    const float rim = std::clamp(std::min(rx, ry) / 5, 1.0f, 3.0f);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Distances are taken from pixel centres and divided by each radius, so unequal sides give
        // an ellipse. The rim's width is divided likewise: 2 of 10 makes d above 0.8 the rim.
        const float dx = (x + 0.5f - rx) / rx, dy = (y + 0.5f - ry) / ry;
        const float d = std::sqrt(dx * dx + dy * dy);  // 1 on the rim
        uint8_t* p = px + y * s->pitch + x * 4;
        const bool inside = d <= 1, on_rim = inside && d > 1 - rim / std::min(rx, ry);
        const Rgb c = on_rim ? outline : fill;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = !inside ? 0 : on_rim ? 255 : fill_alpha;
      }
    }
    Texture t = pack(s);
    SDL_FreeSurface(s);
    (void)ink;
    (void)text;  // a dot is too small for its name
    return t;
  }
  // The outline and the name stay opaque on a translucent fill.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill_alpha));
  // A fortieth of the shorter side, from 1 to 3 pixels: a side of 100 gives 2, one of 576 gives 3.
  const int line = std::clamp(std::min(width, height) / 40, 1, 3);
  const Uint32 o = SDL_MapRGBA(s->format, outline.r, outline.g, outline.b, 255);
  const SDL_Rect edges[4] = {{0, 0, width, line}, {0, height - line, width, line},
                             {0, 0, line, height}, {width - line, 0, line, height}};
  for (const SDL_Rect& e : edges) SDL_FillRect(s, &e, o);

  // The name over as many lines as it needs, at the largest size up to 28
  // at which they fit inside the outline with no part of it split, but never
  // below a readable size: there a part too wide is split, and the lines that
  // do not fit are cut off at the box's edge.
  const int inner_w = width - 2 * line - 4, inner_h = height - 2 * line - 2;
  TTF_Font* f = nullptr;
  std::vector<std::string> lines;
  int line_height = 0;
  // Sizes go down in steps of 2: a card 30 high tries 18, 16, 14 and 12. If none fits, the lines
  // and font of the last size tried are the ones drawn.
  for (int size = std::clamp(height * 6 / 10, kMinLabelSize, 28);
       size >= kMinLabelSize && !text.empty(); size -= 2) {
    f = font(kSubstituteFont, size);
    if (!f) break;
    auto width_of = [f](const std::string& t) {
      int tw = 0, th = 0;
      return TTF_SizeUTF8(f, t.c_str(), &tw, &th) == 0 ? tw : 0;
    };
    lines = wrap_label(text, inner_w, width_of);
    line_height = TTF_FontLineSkip(f);
    // A size that would cut a part of the name apart is taken only as the last.
    const std::vector<std::string> parts = label_parts(text);
    const bool cut = std::any_of(parts.begin(), parts.end(),
                                 [&](const std::string& p) { return width_of(p) > inner_w; });
    if (!cut && static_cast<int>(lines.size()) * line_height <= inner_h) break;
  }
  if (f && !lines.empty()) {
    const int block = static_cast<int>(lines.size()) * line_height;
    // Centred when the lines fit; from the top when they do not, so the
    // name's start shows.
    int y = block <= inner_h ? (height - block) / 2 : line + 1;
    // Clipping to the inside of the outline keeps long or tall text from painting over it.
    SDL_Rect inside{line, line, std::max(0, width - 2 * line), std::max(0, height - 2 * line)};
    SDL_SetClipRect(s, &inside);
    for (const std::string& l : lines) {
      if (SDL_Surface* glyphs =
              TTF_RenderUTF8_Blended(f, l.c_str(), SDL_Color{ink.r, ink.g, ink.b, 255})) {
        SDL_Rect at{(width - glyphs->w) / 2, y, glyphs->w, glyphs->h};
        // Blending lays the smooth glyph edges over the fill; a plain copy would replace the fill
        // with the glyph's transparent box.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(glyphs, nullptr, s, &at);
        SDL_FreeSurface(glyphs);
      }
      y += line_height;
    }
    SDL_SetClipRect(s, nullptr);
  }
  Texture t = pack(s);
  SDL_FreeSurface(s);
  return t;
}

// Finds or makes the texture for a picture name. With labelled false, a card comes back without
// its text, so overlapping cards do not print over each other; a picture loaded from a file is the
// same either way.
const Renderer::Texture& Renderer::picture(const std::string& name, bool labelled) {
  if (!labelled) {
    const Texture& with_label = picture(name, true);
    if (!with_label.card) return with_label;
    if (auto it = bare_cards_.find(name); it != bare_cards_.end()) return it->second;
    const PlaceholderLook look = placeholder_look(name);
    // The bare card takes its size from the labelled one, so swapping between them does not change
    // the shape on screen.
    Texture t = make_card(with_label.width, with_label.height, look.fill, look.outline, look.ink,
                          {}, look.fill_alpha, look.round);
    t.card = true;
    t.solid = with_label.solid;
    return bare_cards_[name] = t;
  }
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  engine::Assets& assets = engine::Assets::instance();
  Texture t;
  // Only a file the catalogue found usable: its size is the node's size.
  if (auto path = assets.picture_file(name)) {
    if (SDL_Surface* s = IMG_Load(path->c_str())) {
      t = pack(s);
      SDL_FreeSurface(s);
    } else {
      assets.warn_once("picture file:" + name, "cannot read picture \"" + name + "\" (" +
                                                   IMG_GetError() + "): drawing a placeholder");
    }
  }
  // Covers a picture with no usable file as well as one that failed to load or to upload.
  if (!t.id) {
    const engine::Size size = assets.picture_size(name);
    const int w = texture_side(size.width, max_texture_), h = texture_side(size.height, max_texture_);
    // With a size of zero no card is made, and the texture is stored with id 0; draw_picture skips
    // it.
    if (w > 0 && h > 0) {
      const PlaceholderLook look = placeholder_look(name);
      t = make_card(w, h, look.fill, look.outline, look.ink, look.label, look.fill_alpha,
                    look.round);
      t.card = true;
      t.solid = look.fill_alpha == 255;
    }
  }
  // Failures are stored too, so a picture that cannot be read is not loaded again each frame.
  return pictures_[name] = t;
}

// Keeps one texture per label node, found by the node's address, and draws the text again only
// when the text, font, size or alignment differs. These comparisons also catch a new label that
// happens to get an old one's address. Colour is not compared because it is applied while drawing.
const Renderer::Texture* Renderer::label_texture(const engine::Label& label) {
  LabelTexture& slot = labels_[&label];
  // Marked before the early returns, so the slot of an empty label also survives end_frame.
  slot.used = true;
  if (slot.texture.id && slot.text == label.text() && slot.font_path == label.font_path() &&
      slot.size == label.font_size() && slot.align == label.alignment()) {
    return &slot.texture;
  }
  if (slot.texture.id) {
    // Waiting triangles may still use the old texture, so they are drawn before it is deleted.
    flush();
    glDeleteTextures(1, &slot.texture.id);
    // GL may hand the same id to a new texture; with the old record use_texture would then skip
    // the bind.
    if (bound_texture_ == slot.texture.id) bound_texture_ = 0;
  }
  slot = LabelTexture{label.text(), label.font_path(), label.font_size(), label.alignment(), {}, true};
  if (label.text().empty()) return nullptr;
  TTF_Font* f = font(label.font_path(), static_cast<int>(std::lround(label.font_size())));
  if (!f) return nullptr;
  // Alignment is a setting of the font, and labels of the same font and size share one, so it is
  // set before each rendering.
  TTF_SetFontWrappedAlign(f, label.alignment() == engine::Label::Align::left    ? TTF_WRAPPED_ALIGN_LEFT
                             : label.alignment() == engine::Label::Align::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                : TTF_WRAPPED_ALIGN_CENTER);
  // White glyphs: the node's colour tints them.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, label.text().c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!s) return nullptr;
  // Labels change and go away, so each gets its own texture that can be deleted; a place on an
  // atlas page could not be freed.
  slot.texture = upload(s);
  SDL_FreeSurface(s);
  return slot.texture.id ? &slot.texture : nullptr;
}

const Renderer::Texture& Renderer::particle_texture(const std::string& file) {
  if (auto it = particle_textures_.find(file); it != particle_textures_.end()) return it->second;
  Texture t;
  engine::Assets& assets = engine::Assets::instance();
  if (!file.empty() && assets.has_file_or_warn(file, "particle picture")) {
    // The pointer from find_file is used unchecked because has_file_or_warn has just confirmed the
    // file.
    if (SDL_Surface* s = IMG_Load(assets.find_file(file)->c_str())) {
      t = pack(s);
      SDL_FreeSurface(s);
    } else {
      assets.warn_once("particle picture file:" + file, "cannot read particle picture \"" + file + "\" (" +
                                                            IMG_GetError() + "): drawing soft dots");
    }
  }
  if (!t.id) {
    // A soft round dot, brightest at its centre.
    constexpr int kSide = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ABGR8888);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        // Pixel centres are mapped to -1..1. Alpha falls with the square of the distance from the
        // rim: halfway out a is 0.5, so alpha is 64.
        const float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
        const float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        uint8_t* p = px + y * s->pitch + x * 4;
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(std::lround(255 * a * a));
      }
    }
    t = pack(s);
    SDL_FreeSurface(s);
  }
  return particle_textures_[file] = t;
}

// ---- frame --------------------------------------------------------------------------

void Renderer::begin_frame(int drawable_width, int drawable_height, engine::Size window, PixelRect view) {
  // The sizes are kept for the whole frame: the veil and the ads scale by window_, and read_frame
  // reads the drawable size.
  drawable_width_ = drawable_width;
  drawable_height_ = drawable_height;
  window_ = window;
  draw_calls_ = 0;
  // Each label drawn sets its flag again; end_frame removes those still unset.
  for (auto& [node, l] : labels_) l.used = false;
  // An empty view means the whole drawable. The viewport's lower edge counts from the bottom: in a
  // drawable 900 high, a view 800 high starting 20 from the top begins at 80.
  if (view.empty()) view = {0, 0, drawable_width, drawable_height};
  // GL counts rows from the bottom; the clear ignores the viewport, so the bars are black.
  glViewport(view.left, drawable_height - view.top - view.height, view.width, view.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  // Destination alpha stays opaque so a saved frame looks like the window.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // glClear obeys the colour and stencil masks, so both are opened before it.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0, 0, 0, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glUseProgram(program_);
  // The shader divides by this size, so a zero side becomes 1.
  glUniform2f(window_uniform_, window.width > 0 ? window.width : 1, window.height > 0 ? window.height : 1);
  // Field and uniform are set together because set_alpha_threshold does nothing when the field
  // already holds the value.
  alpha_threshold_ = kNoAlphaTest;
  glUniform1f(threshold_uniform_, alpha_threshold_);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Other code may have bound textures since the last frame, so the record is dropped and the
  // first draw binds anew.
  bound_texture_ = 0;
  clip_chain_.clear();
  vertices_.clear();
}

// Sends the last triangles first, since the textures of unused labels are deleted next. Labels not
// drawn in this frame lose their slots, which is also how those of destroyed nodes go away.
void Renderer::end_frame() {
  flush();
  apply_clips({});
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (it->second.used) {
      ++it;
      continue;
    }
    if (it->second.texture.id) glDeleteTextures(1, &it->second.texture.id);
    it = labels_.erase(it);
  }
}

// Reads the pixels already drawn, at the size given to begin_frame. It does not flush, so it
// belongs after end_frame and before the window swaps its buffers, when their content may be lost.
FrameImage Renderer::read_frame() const {
  FrameImage image;
  image.width = drawable_width_;
  image.height = drawable_height_;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  std::vector<uint8_t> bottom_up(image.rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  const size_t row = static_cast<size_t>(image.width) * 4;
  // GL's first row is the bottom one and the image's is the top, so the rows are copied in
  // reverse.
  for (int y = 0; y < image.height; ++y) {
    std::copy_n(bottom_up.data() + (image.height - 1 - y) * row, row, image.rgba.data() + y * row);
  }
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

// Draws the items in list order, later ones on top. The labels are settled for the whole list
// first, because a card loses its label to another that may come after it.
void Renderer::draw_scene(engine::Node* scene, const ParticleSim& particles) {
  if (!scene) return;
  const std::vector<DrawItem> items = build_draw_list(scene);
  const std::vector<bool> labelled = labelled_items(items);
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    // A change of clips clears and redraws the stencil, so neighbouring items under the same clips
    // share it.
    if (item.clips != clip_chain_) apply_clips(item.clips);
    draw_item(item, particles, labelled[i]);
  }
  // Leaves clipping off, so what is drawn after the scene covers the whole window.
  apply_clips({});
}

void Renderer::draw_tool_marks(const std::vector<engine::Rect>& boxes) {
  if (boxes.empty()) return;
  apply_clips({});
  // About two frame pixels wide, in design units, edged in black so the mark
  // reads on any card.
  const float unit = drawable_width_ > 0 ? window_.width / static_cast<float>(drawable_width_) : 1;
  // A window 768 units wide shown on 576 pixels has 1.33 units to a pixel, so the line is 2.67
  // units.
  const float line = std::max(2 * unit, 1.0f), edge = line;
  const engine::Color4 ink = kToolMarkColour, dark{0, 0, 0, 255};
  for (const engine::Rect& b : boxes) {
    const float cx = b.mid_x(), cy = b.mid_y();
    // The cross reaches the nearer sides of the box, but on a tiny probe its arms keep six line
    // widths so that it can still be seen.
    const float arm = std::max(std::min(b.size.width, b.size.height) / 2, 6 * line);
    // Draws four bars around the outside of the given rectangle. The lower and upper bars include
    // the corners and the side bars stop short of them, so no area is painted twice.
    auto frame = [&](float x0, float y0, float x1, float y1, float w, engine::Color4 c) {
      solid_quad({}, x0 - w, y0 - w, x1 + w, y0, c);
      solid_quad({}, x0 - w, y1, x1 + w, y1 + w, c);
      solid_quad({}, x0 - w, y0, x0, y1, c);
      solid_quad({}, x1, y0, x1 + w, y1, c);
    };
    frame(b.min_x() - line, b.min_y() - line, b.max_x() + line, b.max_y() + line, edge, dark);
    frame(b.min_x(), b.min_y(), b.max_x(), b.max_y(), line, ink);
    // Both dark bars of the cross come before both coloured ones; otherwise the second dark bar
    // would cut through the first coloured one.
    solid_quad({}, cx - arm - edge, cy - line / 2 - edge, cx + arm + edge, cy + line / 2 + edge,
               dark);
    solid_quad({}, cx - line / 2 - edge, cy - arm - edge, cx + line / 2 + edge, cy + arm + edge,
               dark);
    solid_quad({}, cx - arm, cy - line / 2, cx + arm, cy + line / 2, ink);
    solid_quad({}, cx - line / 2, cy - arm, cx + line / 2, cy + arm, ink);
  }
  flush();
}

// Dims what has been drawn so far with black; alpha above 1 counts as 1, and zero, negative or NaN
// draws nothing. The triangles wait for the next flush, which end_frame makes at the latest.
void Renderer::draw_veil(float alpha) {
  if (!(alpha > 0)) return;
  const auto a = static_cast<uint8_t>(std::lround(std::min(alpha, 1.0f) * 255));
  solid_quad({}, 0, 0, window_.width, window_.height, {0, 0, 0, a});
}

// ---- items ----------------------------------------------------------------------------

std::vector<bool> Renderer::labelled_items(const std::vector<DrawItem>& items) {
  // Gathers the items drawn as placeholder cards, lets label_holders choose among them, and maps
  // the answers back to the items. card_item[k] is the item that card k came from.
  std::vector<CardAtPlace> cards;
  std::vector<size_t> card_item;
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    const std::string* name = picture_of(item);
    if (!name) continue;
    const Texture& t = picture(*name);
    if (!t.card) continue;
    const engine::Size size = item.node->content_size();
    // The centre goes through the item's own transform, while the size is that of the upright box
    // around it, so a turned card counts with its full extent.
    const engine::Vec2 c = item.world.apply(engine::Vec2{size.width / 2, size.height / 2});
    const engine::Rect box = item.node->world_bounding_box();
    cards.push_back({c.x, c.y, box.size.width, box.size.height, item.node->opacity() > 0, t.solid,
                     item.kind == ItemKind::progress});
    card_item.push_back(i);
  }
  // Items that are not cards stay true, which changes nothing for them.
  std::vector<bool> labelled(items.size(), true);
  const std::vector<bool> keeps = label_holders(cards);
  for (size_t k = 0; k < cards.size(); ++k) labelled[card_item[k]] = keeps[k];
  return labelled;
}

// The item's kind decides the cast, so it must agree with the node's real type. The node's colour
// and opacity go along as one tint.
void Renderer::draw_item(const DrawItem& item, const ParticleSim& particles, bool labelled) {
  const engine::Node& node = *item.node;
  const engine::Color4 tint = tint_of(node);
  switch (item.kind) {
    case ItemKind::sprite: {
      const auto& s = static_cast<const engine::Sprite&>(node);
      draw_picture(item.world, s.picture(), s.content_size(), {{0, 0}, {1, 1}}, s.is_flipped_x(),
                   s.is_flipped_y(), tint, labelled);
      break;
    }
    case ItemKind::button: {
      const auto& b = static_cast<const engine::ImageButton&>(node);
      // A button without a pressed picture keeps its normal one while held.
      const std::string& pic =
          b.is_pressed() && !b.pressed_picture().empty() ? b.pressed_picture() : b.picture();
      draw_picture(item.world, pic, b.content_size(), {{0, 0}, {1, 1}}, false, false, tint,
                   labelled);
      break;
    }
    case ItemKind::progress: {
      const auto& p = static_cast<const engine::ProgressBar&>(node);
      draw_picture(item.world, p.picture(), p.content_size(), p.visible_fraction(), false, false,
                   tint, labelled);
      break;
    }
    case ItemKind::label: {
      const auto& l = static_cast<const engine::Label&>(node);
      const Texture* t = label_texture(l);
      if (!t) break;
      // The box is the engine's estimate; the text sits in it by alignment,
      // centred vertically.
      const engine::Size box = l.content_size();
      // One texture pixel counts as one design unit, because the font was opened at the label's
      // size in those units.
      const float tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
      // This may be negative: text 120 wide in a box of 100 starts at -10 and hangs over equally
      // on both sides.
      float x0 = (box.width - tw) / 2;
      if (l.alignment() == engine::Label::Align::left) x0 = 0;
      if (l.alignment() == engine::Label::Align::right) x0 = box.width - tw;
      const float y0 = (box.height - th) / 2;
      // The lower edge takes v = 1 and the upper v = 0, since the texture's first row is the top
      // of the text.
      quad(item.world, x0, y0, x0 + tw, y0 + th, 0, 1, 1, 0, tint, t->id);
      break;
    }
    case ItemKind::draw:
      draw_primitives(static_cast<const engine::DrawNode&>(node), item.world, tint);
      break;
    case ItemKind::particles: {
      const auto& p = static_cast<const engine::ParticleSystem&>(node);
      draw_particles(p, item.world, particles, tint);
      break;
    }
  }
}

// Draws the part f of a picture, given in fractions of its size with y up. The same fractions cut
// both the rectangle and the texture, so a bar at half its width shows half the picture rather
// than a squeezed whole: at 200 wide, x runs 0 to 100 and u 0 to 0.5.
void Renderer::draw_picture(const engine::Affine& m, const std::string& name, engine::Size size,
                            engine::Rect f, bool flip_x, bool flip_y, engine::Color4 color,
                            bool labelled) {
  if (f.size.width <= 0 || f.size.height <= 0 || size.width <= 0 || size.height <= 0) return;
  const Texture& t = picture(name, labelled);
  if (!t.id) return;
  float u0 = f.min_x(), u1 = f.max_x();
  // Texture rows run top-down, node space bottom-up.
  float vb = 1 - f.min_y(), vt = 1 - f.max_y();
  // Mirroring swaps the direction of the coordinates: 0 to 0.25 becomes 1 to 0.75. The rectangle
  // itself stays where it is.
  if (flip_x) {
    u0 = 1 - u0;
    u1 = 1 - u1;
  }
  if (flip_y) {
    vb = 1 - vb;
    vt = 1 - vt;
  }
  // Fractions of the picture to its box in the texture.
  auto u = [&t](float k) { return t.u0 + (t.u1 - t.u0) * k; };
  auto v = [&t](float k) { return t.v0 + (t.v1 - t.v0) * k; };
  u0 = u(u0);
  u1 = u(u1);
  vb = v(vb);
  vt = v(vt);
  quad(m, f.min_x() * size.width, f.min_y() * size.height, f.max_x() * size.width,
       f.max_y() * size.height, u0, vb, u1, vt, color, t.id);
}

// Points become squares, dots become discs, and a segment becomes a bar with a disc at each end.
// Sizes are in node space, so the node's transform scales them too.
void Renderer::draw_primitives(const engine::DrawNode& node, const engine::Affine& m,
                               engine::Color4 tint) {
  for (const auto& p : node.points()) {
    const float h = p.size / 2;
    solid_quad(m, p.center.x - h, p.center.y - h, p.center.x + h, p.center.y + h, times(p.color, tint));
  }
  for (const auto& d : node.dots()) disc(m, d.center, d.radius, times(d.color, tint));
  for (const auto& s : node.segments()) {
    const engine::Color4 c = times(s.color, tint);
    const engine::Vec2 dir = s.to - s.from;
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // A segment of zero length has no direction to divide by and is drawn by its end discs alone.
    if (len > 0 && s.radius > 0) {
      // The vector across the segment, as long as its radius: for a direction of 3, 4 and radius
      // 10 it is -8, 6.
      const engine::Vec2 n{-dir.y / len * s.radius, dir.x / len * s.radius};
      // triangle does not bind a texture itself, so the white block is bound before it is called.
      use_texture(white_.id);
      const engine::Vec2 a = m.apply(s.from + n), b = m.apply(s.from - n);
      const engine::Vec2 cc = m.apply(s.to - n), d = m.apply(s.to + n);
      triangle(a, b, cc, c);
      triangle(a, cc, d, c);
    }
    // Round caps make the capsule the clipping test expects.
    disc(m, s.from, s.radius, c);
    disc(m, s.to, s.radius, c);
  }
}

void Renderer::draw_particles(const engine::ParticleSystem& system, const engine::Affine& m,
                              const ParticleSim& sim, engine::Color4 tint) {
  const std::vector<Particle>& live = sim.particles(&system);
  if (live.empty()) return;
  const Texture& t = particle_texture(system.definition().texture);
  for (const Particle& p : live) {
    // Runs from 0 for a new particle to 1 for a dead one: with 0.5 s left of 2 s it is 0.75.
    const float age = p.life_total > 0 ? 1 - p.life / p.life_total : 1;
    // A free particle brings the scale it was emitted with; for the others the node's matrix does
    // the scaling, so applying p.scale here would be wrong.
    const float size = (p.size_start + (p.size_end - p.size_start) * age) * (p.in_world ? p.scale : 1);
    if (size <= 0) continue;
    const engine::Color4 c = times(particle_color(system.definition(), age), tint);
    const float h = size / 2;
    // Free particles are already in world units and take the identity. The const reference keeps
    // the temporary matrix alive for the loop's body.
    const engine::Affine& at = p.in_world ? engine::Affine{} : m;
    quad(at, p.position.x - h, p.position.y - h, p.position.x + h, p.position.y + h, t, c);
  }
}

// ---- clipping ------------------------------------------------------------------------------

void Renderer::draw_stencil(const engine::ClippingNode& clip) {
  // An alpha threshold of 1 or more turns the test off, as headless.
  set_alpha_threshold(clip.alpha_threshold() >= 1 ? kNoAlphaTest : clip.alpha_threshold());
  // The simulation is empty, so particle systems inside a stencil add nothing to its shape.
  const ParticleSim no_particles;
  for (const DrawItem& item : build_stencil_list(&clip)) draw_item(item, no_particles);
  // The triangles must be drawn while the caller's stencil settings are still in force. Resetting
  // the threshold would not flush them if it was already off.
  flush();
  set_alpha_threshold(kNoAlphaTest);
}

// Builds the stencil for a chain of nested clips, outermost first, so that later drawing shows
// only where all of them reveal. An empty chain switches clipping off.
void Renderer::apply_clips(const std::vector<const engine::ClippingNode*>& chain) {
  // Waiting triangles belong under the old clips and must be drawn before the stencil changes.
  flush();
  clip_chain_ = chain;
  if (chain.empty()) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  // Level i of the stencil marks where the first i clips all reveal.
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  glClear(GL_STENCIL_BUFFER_BIT);
  // While the clips are drawn they write to the stencil alone and leave no colour on screen.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // The masks used here cover 8 bits, so a level cannot go above 255.
  const int levels = static_cast<int>(std::min<size_t>(chain.size(), 255));
  for (int i = 1; i <= levels; ++i) {
    const engine::ClippingNode& clip = *chain[static_cast<size_t>(i - 1)];
    if (!clip.is_inverted()) {
      // Only pixels that passed the clips before this one, holding i - 1, are raised to i. Once
      // raised they fail the test, so overlapping shapes in one stencil count a pixel once.
      glStencilFunc(GL_EQUAL, i - 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
      draw_stencil(clip);
    } else {
      // Raise the whole level, then take back what the stencil covers.
      glStencilFunc(GL_EQUAL, i - 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
      solid_quad({}, 0, 0, window_.width, window_.height, {255, 255, 255, 255});
      flush();
      // The covered pixels go from i back to i - 1 and then fail this test, so overlaps lower them
      // once only.
      glStencilFunc(GL_EQUAL, i, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
      draw_stencil(clip);
    }
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // From here on drawing reaches only pixels that every level raised, and KEEP leaves the stencil
  // as it is for the items that follow.
  glStencilFunc(GL_EQUAL, levels, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// ---- ads -----------------------------------------------------------------------------------------

void Renderer::pixel_rect(const PixelRect& r, const Texture& t, int frame_width, int frame_height) {
  if (r.empty() || !t.id || frame_width <= 0 || frame_height <= 0) return;
  // Frame pixels (y down) to design units (y up).
  const float kx = window_.width / frame_width, ky = window_.height / frame_height;
  // In a frame of 576 by 768 and a window of 768 by 1024, a banner 90 pixels high at the top spans
  // y from 904 to 1024.
  const float x0 = r.left * kx, x1 = (r.left + r.width) * kx;
  const float y1 = (frame_height - r.top) * ky, y0 = (frame_height - r.top - r.height) * ky;
  quad({}, x0, y0, x1, y1, t, {255, 255, 255, 255});
}

void Renderer::draw_ads(const AdsState& state, int frame_width, int frame_height) {
  // Ads lie over the whole frame, so no clip of the scene may cut them.
  apply_clips({});
  const AdsLayout layout = layout_ads(state, frame_width, frame_height);
  auto card = [this](const std::string& key, const PixelRect& r, Rgb fill, Rgb ink,
                     const std::string& text) -> const Texture& {
    // The size is part of the key, so an ad that changes size gets a newly drawn card instead of a
    // stretched one.
    const std::string k = key + ":" + std::to_string(r.width) + "x" + std::to_string(r.height);
    if (auto it = ad_cards_.find(k); it != ad_cards_.end()) return it->second;
    const int w = std::clamp(r.width, 1, max_texture_), h = std::clamp(r.height, 1, max_texture_);
    return ad_cards_[k] = make_card(w, h, fill, placeholder_outline(fill), ink, text);
  };
  const Rgb ad_fill{40, 70, 140}, ad_ink{255, 255, 255};
  if (!layout.banner.empty())
    pixel_rect(layout.banner, card("banner", layout.banner, ad_fill, ad_ink, "Ad banner"), frame_width, frame_height);
  if (!layout.rect.empty())
    pixel_rect(layout.rect, card("rect", layout.rect, ad_fill, ad_ink, "Rectangle ad"), frame_width, frame_height);
  if (!layout.icon.empty())
    pixel_rect(layout.icon, card("icon", layout.icon, {230, 120, 40}, ad_ink, "Icon ad"), frame_width, frame_height);
  if (!layout.page.empty()) {
    // A front value with no title of its own is shown as it stands.
    const std::string title = state.front == "interstitial" ? "Interstitial ad"
                              : state.front == "alert"      ? "Alert ad"
                              : state.front == "more"       ? "More apps"
                                                            : state.front;
    // The key holds the front value because the title is drawn into the card; pages of one size
    // would otherwise share the first title.
    pixel_rect(layout.page, card("page:" + state.front, layout.page, {245, 245, 240}, {30, 30, 30}, title),
               frame_width, frame_height);
    // Drawn after the page so that it lies on top of it.
    pixel_rect(layout.close, card("close", layout.close, {60, 60, 60}, {255, 255, 255}, "X"), frame_width,
               frame_height);
  }
  flush();
}

// ---- vertices --------------------------------------------------------------------------------------

void Renderer::use_texture(unsigned texture) {
  // Triangles carry no texture of their own: a whole batch uses the one bound when it is flushed.
  // Hence the flush before a change, and none when the texture stays the same, as for pictures on
  // one atlas page.
  if (texture == bound_texture_) return;
  flush();
  glBindTexture(GL_TEXTURE_2D, texture);
  bound_texture_ = texture;
}

// The threshold is a uniform that holds for a whole batch, so triangles added under the old value
// are drawn first.
void Renderer::set_alpha_threshold(float threshold) {
  if (threshold == alpha_threshold_) return;
  flush();
  alpha_threshold_ = threshold;
  glUniform1f(threshold_uniform_, threshold);
}

void Renderer::quad(const engine::Affine& m, float x0, float y0, float x1, float y1, float u0,
                    float vb, float u1, float vt, engine::Color4 c, unsigned texture) {
  // The texture is chosen before the vertices are added, since the switch may flush what is
  // already in the list.
  use_texture(texture);
  // Each corner goes through the matrix by itself, so turned and skewed nodes come out right. The
  // two triangles share the diagonal from bl to tr.
  const engine::Vec2 bl = m.apply(engine::Vec2{x0, y0}), br = m.apply(engine::Vec2{x1, y0});
  const engine::Vec2 tl = m.apply(engine::Vec2{x0, y1}), tr = m.apply(engine::Vec2{x1, y1});
  const Vertex v[6] = {{bl.x, bl.y, u0, vb, c.r, c.g, c.b, c.a}, {br.x, br.y, u1, vb, c.r, c.g, c.b, c.a},
                       {tr.x, tr.y, u1, vt, c.r, c.g, c.b, c.a}, {bl.x, bl.y, u0, vb, c.r, c.g, c.b, c.a},
                       {tr.x, tr.y, u1, vt, c.r, c.g, c.b, c.a}, {tl.x, tl.y, u0, vt, c.r, c.g, c.b, c.a}};
  vertices_.insert(vertices_.end(), v, v + 6);
}

void Renderer::quad(const engine::Affine& m, float x0, float y0, float x1, float y1, const Texture& t,
                    engine::Color4 color) {
  // v1 is the picture's lower edge in the texture and goes with y0, the lower edge in design
  // units.
  quad(m, x0, y0, x1, y1, t.u0, t.v1, t.u1, t.v0, color, t.id);
}

void Renderer::solid_quad(const engine::Affine& m, float x0, float y0, float x1, float y1,
                          engine::Color4 color) {
  // The four corners share one point in the white block, so the colour alone shows. The block sits
  // on an atlas page, so solid shapes can join a batch with pictures from that page.
  const float u = (white_.u0 + white_.u1) / 2, v = (white_.v0 + white_.v1) / 2;
  quad(m, x0, y0, x1, y1, u, v, u, v, color, white_.id);
}

// Solid: every corner samples the middle of the white block.
void Renderer::triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color4 k) {
  // The caller must have bound white_ with use_texture, as segments and discs do.
  const float u = (white_.u0 + white_.u1) / 2, v = (white_.v0 + white_.v1) / 2;
  vertices_.push_back({a.x, a.y, u, v, k.r, k.g, k.b, k.a});
  vertices_.push_back({b.x, b.y, u, v, k.r, k.g, k.b, k.a});
  vertices_.push_back({c.x, c.y, u, v, k.r, k.g, k.b, k.a});
}

// A fan of 24 triangles, 15 degrees each. The points are found in node space and then transformed,
// so under an uneven scale the disc becomes an ellipse.
void Renderer::disc(const engine::Affine& m, engine::Vec2 center, float radius, engine::Color4 color) {
  if (!(radius > 0)) return;
  use_texture(white_.id);
  const engine::Vec2 c = m.apply(center);
  engine::Vec2 prev = m.apply(engine::Vec2{center.x + radius, center.y});
  for (int i = 1; i <= kDiscSegments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / kDiscSegments;
    const engine::Vec2 next = m.apply(engine::Vec2{center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    triangle(c, prev, next, color);
    prev = next;
  }
}

// Sends the waiting triangles as one draw call, using the program, buffers and texture bound at
// that moment; begin_frame binds the first two. With nothing waiting it makes no GL call, so
// callers may flush freely.
void Renderer::flush() {
  if (vertices_.empty()) return;
  // Giving the buffer new storage on each call lets the driver leave data still in use by earlier
  // draws alone instead of waiting for them.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++draw_calls_;
  vertices_.clear();
}

}  // namespace desktop
