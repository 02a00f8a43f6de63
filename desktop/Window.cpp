/*
 * Opens an SDL window, feeds its events to the game and shows each finished picture at a steady
 * rate. Open builds everything or returns null, so the other methods can rely on the window,
 * painters and mouse being there. Each frame is a pair of calls around the engine's own step:
 * BeforeFrame drains the event queue through Handle, and AfterFrame paints into picture_, uploads
 * it and sleeps until nextFrame_. Handle only sets closed_, and BeforeFrame reports it.
 */
#include "desktop/Window.h"

#include "engine/core/AdCard.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/core/AdCard.h"
#include "engine/core/Engine.h"
#include "engine/core/NativeDialog.h"
#include "engine/input/Screen.h"

namespace desktop {
namespace {
// Behind by more than this many frames (a stall, a debugger), the pacing starts afresh
// instead of running the missed frames at full speed.
constexpr std::uint64_t kMaxFramesBehind = 5;
}  // namespace

// Owns the SDL objects and the library's start. They go in reverse order of creation, with
// SDL_Quit last; any of the three may be null after a partly failed Open.
struct GameWindow::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  ~Sdl() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

std::unique_ptr<GameWindow> GameWindow::Open(float scale, std::string* error) {
  // The caller may pass a null error and then learns only that opening failed.
  const auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<GameWindow>();
  };
  std::string fontError;
  auto font = Font::Load(Font::kDefaultFile, &fontError);
  if (!font) return fail(fontError);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot open a window: ") + SDL_GetError());
  std::unique_ptr<GameWindow> window(new GameWindow());
  // Made right after SDL_Init succeeds, so each later failing return runs SDL_Quit when the local
  // window is destroyed.
  window->sdl_ = std::make_unique<Sdl>();
  // Without a display SDL falls back to a driver that draws nowhere, and the run would go on
  // with nothing to see; one asked for by name is taken as meant.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    return fail("cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY name none)");
  }
  const glm::ivec2 size = FramePainter::PictureSize(scale);
  Sdl& sdl = *window->sdl_;
  sdl.window = SDL_CreateWindow("Dunmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, 0);
  // Each step runs only if the one before it worked, so the single texture check below covers all
  // three.
  if (sdl.window) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
  if (sdl.renderer) {
    // RGBA32 means the bytes lie as R, G, B, A on any machine, four to a pixel, which the row
    // length in AfterFrame counts on.
    sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
  }
  if (!sdl.texture) return fail(std::string("cannot open a window: ") + SDL_GetError());
  window->painter_ = std::make_unique<FramePainter>(std::move(font));
  // The first font was moved into the painter, so the ad and the dialog need one of their own.
  window->dialogFont_ = Font::Load(Font::kDefaultFile, &fontError);
  if (!window->dialogFont_) return fail(fontError);
  window->mouse_ = std::make_unique<MouseInput>(size, glm::ivec2(engine::Screen::width(), engine::Screen::height()));
  window->picture_ = Framebuffer(size.x, size.y);
  window->nextFrame_ = SDL_GetPerformanceCounter();
  return window;
}

// Defaulted here because the unique_ptr's deleter needs the complete Sdl type, which the header
// only declares.
GameWindow::~GameWindow() = default;

// `raw` must point to an SDL_Event; the header takes void and so needs no SDL include.
void GameWindow::Handle(const void* raw, engine::Engine& engine) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
  switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
      // A press under a dialog or an ad never starts a touch in the game.
      if (dialog_.Showing() || adCard_.Showing()) break;
      if (event.button.button == SDL_BUTTON_LEFT) {
        const bool modifier = (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT)) != 0;
        mouse_->ButtonDown({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, modifier);
      }
      break;
    case SDL_MOUSEMOTION:
      mouse_->Motion({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (dialog_.Showing()) {
        const auto button = dialog_.ButtonAt({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        // The release answers, not the press, and only over a button; elsewhere the dialog
        // swallows it.
        if (event.button.button == SDL_BUTTON_LEFT && button) engine::NativeDialog::Answer(*button);
        break;
      }
      // A full-screen ad takes every click; its close button ends it.
      if (adCard_.Showing()) {
        const glm::vec2 at{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        if (event.button.button == SDL_BUTTON_LEFT && adCard_.OnCloseButton(at)) engine::AdCard::Close();
        break;
      }
      if (event.button.button == SDL_BUTTON_LEFT) {
        mouse_->ButtonUp({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      }
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      // The wheel is reported at the mouse position SDL holds now.
      SDL_GetMouseState(&x, &y);
      // A flipped wheel reports the opposite sign, so a y of 1 becomes -1 and both settings scroll
      // the same way.
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      mouse_->Wheel({static_cast<float>(x), static_cast<float>(y)}, notches);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        // Only changes reach the game: the window's first focus is the focus it started with.
        case SDL_WINDOWEVENT_FOCUS_GAINED: life_.Focus(engine, true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          mouse_->Cancel();
          life_.Focus(engine, false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED: life_.Minimise(engine, true); break;
        case SDL_WINDOWEVENT_RESTORED:
          life_.Minimise(engine, false);
          // The deadline stood still while no frames ran. Restarting it here spares even a short
          // minimise, within kMaxFramesBehind, from being caught up at full speed.
          nextFrame_ = SDL_GetPerformanceCounter();
          break;
        case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
        default: break;
      }
      break;
    default: break;
  }
}

// Polling empties the queue without waiting; only a minimised window blocks, in SDL_WaitEvent,
// until an event restores or closes it. Both loops stop at the event that sets closed_. The
// touches are injected last, once the frame's events are all in.
bool GameWindow::BeforeFrame(engine::Engine& engine) {
  SDL_Event event;
  while (!closed_ && SDL_PollEvent(&event)) Handle(&event, engine);
  // Minimised, the game is paused: no frames until the window comes back.
  while (!closed_ && life_.minimised() && SDL_WaitEvent(&event)) Handle(&event, engine);
  if (closed_) return false;
  mouse_->InjectFrame();
  return true;
}

void GameWindow::AfterFrame() {
  // Later layers cover earlier ones: game, ad, dialog. Handle tests the dialog before the ad on a
  // release, so the topmost layer gets the click.
  painter_->Paint(picture_);
  adCard_.Paint(picture_, *dialogFont_);
  dialog_.Paint(picture_, *dialogFont_);
  SDL_UpdateTexture(sdl_->texture, nullptr, picture_.bytes().data(), picture_.width() * 4);
  SDL_RenderClear(sdl_->renderer);
  SDL_RenderCopy(sdl_->renderer, sdl_->texture, nullptr, nullptr);
  SDL_RenderPresent(sdl_->renderer);
  const std::uint64_t period = SDL_GetPerformanceFrequency() / kFramesPerSecond;
  // The deadline moves by whole periods rather than from the present time, so one late frame
  // shortens the next wait instead of slowing the rate.
  nextFrame_ += period;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // With the deadline at period 100, a present time of 103 skips the wait and lets the next frames
  // catch up, while 106 starts afresh. The first test does the same for a deadline too far ahead.
  // Both add rather than subtract, as an unsigned difference would wrap.
  if (now + period * kMaxFramesBehind < nextFrame_ || now > nextFrame_ + period * kMaxFramesBehind) {
    nextFrame_ = now;
  } else if (now < nextFrame_) {
    // Multiplying before dividing keeps the milliseconds: 16,666,666 ticks at 1,000,000,000 a
    // second give 16.
    SDL_Delay(static_cast<Uint32>((nextFrame_ - now) * 1000 / SDL_GetPerformanceFrequency()));
  }
}

}  // namespace desktop
