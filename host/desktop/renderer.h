// The OpenGL 3.3 core renderer of the desktop host.
//
// Draws a scene's draw list (draw_list.h) in world design units stretched
// over the frame's place in the drawable (letterbox.h), then the fade veil and the ads layer's pictures
// in frame pixels on top. Pictures come from real PNG files where the asset
// folder has them, else placeholder art (placeholder.h); labels are set with
// SDL2_ttf. Clipping nodes use the 8-bit stencil buffer, nested clips one
// stencil level each. Needs a current GL 3.3 core context for its whole life.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/leaf.h"
#include "host/desktop/ads_state.h"
#include "host/desktop/draw_list.h"
#include "host/desktop/particle_sim.h"
#include "host/desktop/placeholder.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace desktop {

// RGBA rows from the top of the frame down.
struct FrameImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Writes `image` as PNG; false with a reason in `error`.
bool save_png(const FrameImage& image, const std::string& path, std::string& error);

// What draw_tool_marks draws in: a saturated magenta.
inline constexpr engine::Color4 kToolMarkColour{255, 0, 220, 255};

class Renderer {
 public:
  // Null with a reason in `error` when shaders or buffers cannot be made.
  static std::unique_ptr<Renderer> create(std::string& error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the whole drawable to black and draws the frame in `view`
  // (drawable pixels, origin top-left; empty: the whole drawable).
  // `drawable_*` in pixels; `window` in design units.
  void begin_frame(int drawable_width, int drawable_height, engine::Size window, PixelRect view = {});
  void draw_scene(engine::Node* scene, const ParticleSim& particles);
  // Where a held tool works (world boxes, probe_marks.h): each box outlined
  // with a cross at its centre, in a colour no placeholder card takes.
  void draw_tool_marks(const std::vector<engine::Rect>& boxes);
  // Black over everything at `alpha` (0 clear .. 1 black).
  void draw_veil(float alpha);
  // The ads over the game; `frame_*` is the frame size the state's pixels use.
  void draw_ads(const AdsState& state, int frame_width, int frame_height);
  // Flushes and forgets label textures no node used this frame.
  void end_frame();
  FrameImage read_frame() const;

  // Draw calls issued since begin_frame (for the benchmark).
  int draw_calls() const { return draw_calls_; }

 private:
  // A picture's place: a texture of its own, or a box in an atlas page.
  struct Texture {
    unsigned id = 0;
    int width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the top row
    bool owned = true;                     // false: part of an atlas page
    bool card = false;                     // placeholder art
    bool solid = true;                     // not drawn translucent
  };
  struct AtlasPage {
    unsigned id = 0;
    int x = 0, y = 0, shelf = 0;  // next free place and the current shelf's height
  };
  struct LabelTexture {
    std::string text, font_path;
    float size = 0;
    engine::Label::Align align{};
    Texture texture;
    bool used = false;
  };
  struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
  };

  Renderer() = default;
  bool init(std::string& error);

  // ---- textures ---------------------------------------------------------
  Texture upload(SDL_Surface* surface);  // any format; converted to RGBA
  // Into an atlas page when small enough (so neighbours batch), else upload.
  Texture pack(SDL_Surface* surface);
  Texture white();
  // `labelled` false: a placeholder card without its label (real files are the same).
  const Texture& picture(const std::string& name, bool labelled = true);
  Texture make_card(int width, int height, Rgb fill, Rgb outline, Rgb ink, const std::string& text,
                    uint8_t fill_alpha = 255, bool round = false);
  const Texture* label_texture(const engine::Label& label);
  const Texture& particle_texture(const std::string& file);
  TTF_Font* font(const std::string& path, int size);

  // ---- drawing ------------------------------------------------------------
  void draw_item(const DrawItem& item, const ParticleSim& particles, bool labelled = true);
  // Which items keep their placeholder label (label_holders over the cards).
  std::vector<bool> labelled_items(const std::vector<DrawItem>& items);
  void draw_picture(const engine::Affine& m, const std::string& picture, engine::Size size,
                    engine::Rect fraction, bool flip_x, bool flip_y, engine::Color4 color,
                    bool labelled = true);
  void draw_primitives(const engine::DrawNode& node, const engine::Affine& m, engine::Color4 tint);
  void draw_particles(const engine::ParticleSystem& system, const engine::Affine& m,
                      const ParticleSim& sim, engine::Color4 tint);
  void apply_clips(const std::vector<const engine::ClippingNode*>& chain);
  void draw_stencil(const engine::ClippingNode& clip);
  // A quad of the local box (x0, y0)-(x1, y1) under `m`; u/v at its corners.
  void quad(const engine::Affine& m, float x0, float y0, float x1, float y1, float u0, float v_bottom,
            float u1, float v_top, engine::Color4 color, unsigned texture);
  void quad(const engine::Affine& m, float x0, float y0, float x1, float y1, const Texture& t,
            engine::Color4 color);
  void solid_quad(const engine::Affine& m, float x0, float y0, float x1, float y1, engine::Color4 color);
  void triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color4 color);
  void disc(const engine::Affine& m, engine::Vec2 center, float radius, engine::Color4 color);
  void pixel_rect(const PixelRect& r, const Texture& t, int frame_width, int frame_height);
  void use_texture(unsigned texture);
  void set_alpha_threshold(float threshold);
  void flush();

  unsigned program_ = 0, vao_ = 0, vbo_ = 0;
  int window_uniform_ = -1, threshold_uniform_ = -1;
  int max_texture_ = 4096;
  engine::Size window_{768, 1024};
  int drawable_width_ = 0, drawable_height_ = 0;
  std::vector<Vertex> vertices_;
  unsigned bound_texture_ = 0;
  float alpha_threshold_ = -1;
  std::vector<const engine::ClippingNode*> clip_chain_;
  int draw_calls_ = 0;

  Texture white_;
  std::vector<AtlasPage> atlas_;
  std::map<std::string, Texture> pictures_, bare_cards_;
  std::map<std::string, Texture> particle_textures_;
  std::map<const engine::Node*, LabelTexture> labels_;
  std::map<std::string, Texture> ad_cards_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace desktop
