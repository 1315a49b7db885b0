/*
 * Shows the program's screen in an SDL window and turns SDL's mouse and key events into calls of
 * the input path. The single g_display object does the work, and plain functions in the
 * kSdlDisplay table forward to it. Present copies dirty screen pixels into a texture, translating
 * 8-bit ones through the palette, and Render draws that texture enlarged by m_scale. PumpEvents
 * waits for events, dispatches those queued, then brings the pointer shape and window icon up to
 * date. Open has to succeed first: without a window or texture, presenting and pumping do nothing.
 */
#include "platform/display/sdl_display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/last_error.h"
#include "platform/display/application_icon.h"
#include "platform/display/internal/sdl_key_map.h"
#include "platform/graphics/screen.h"
#include "platform/windows/cursor.h"
#include "platform/windows/input.h"

namespace {

constexpr int kMaxScale = 8;

bool IsInvisibleDriver(const char* driver) {
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}

// One SDL window with a streaming texture the size of the screen. The texture is kept equal
// to the screen by copying the dirty rectangles; 8-bit screens go through the system palette.
class SdlDisplay {
 public:
  // A failure records an error text and undoes what was started, so a later Open begins afresh. A
  // second Open closes the first window.
  bool Open(int cxScreen, int cyScreen) {
    if (m_window) Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      PxSetLastErrorText(ERROR_NOT_SUPPORTED, "SDL video is unavailable: %s", SDL_GetError());
      return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && IsInvisibleDriver(driver) && !std::getenv("SDL_VIDEODRIVER")) {
      // SDL falls back to drivers that show nothing: nobody would see the window.
      PxSetLastErrorText(ERROR_NOT_SUPPORTED, "SDL found no screen to show a window on (video driver \"%s\")", driver);
      // Quits directly rather than through Close, because m_bVideoStarted is not set yet and Close
      // would leave the subsystem running.
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
    m_bVideoStarted = true;
    m_cx = cxScreen;
    m_cy = cyScreen;
    m_scale = PxDisplayScaleFromEnvironment();
    // Nearest-neighbour enlargement keeps the pixels sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    m_window = SDL_CreateWindow("Pellix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_cx * m_scale, m_cy * m_scale, SDL_WINDOW_SHOWN);
    if (m_window) m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (m_renderer) {
      m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888,
                                    SDL_TEXTUREACCESS_STREAMING, m_cx, m_cy);
    }
    // A failed window or renderer also leaves the texture null, so this one test covers the three
    // steps. The error text is taken before Close, whose SDL calls could replace SDL's message.
    if (!m_texture) {
      PxSetLastErrorText(ERROR_NOT_SUPPORTED, "cannot open the SDL display: %s", SDL_GetError());
      Close();
      return false;
    }
    // Characters come from the keys (TranslateMessage); SDL's text input stays off.
    SDL_StopTextInput();
    m_paletteVersion = 0;
    m_havePalette = false;
    RECT rcAll = {0, 0, m_cx, m_cy};
    Present(&rcAll);
    return true;
  }

  void Close() {
    // Cursors, texture, renderer and window go before the video subsystem they depend on, and the
    // texture before its renderer, which would otherwise destroy it itself. Handles are tested one
    // by one, so a half-opened display can be closed too.
    for (SDL_Cursor*& cursor : m_cursors) {
      if (cursor) SDL_FreeCursor(cursor);
      cursor = nullptr;
    }
    // Forgotten so that the next window gets its pointer shape and icon set again.
    m_shownCursor = nullptr;
    m_shownIcon = nullptr;
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_bVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m_bVideoStarted = false;
    m_texture = nullptr;
    m_renderer = nullptr;
    m_window = nullptr;
    m_staging.clear();
    m_staging.shrink_to_fit();
  }

  void Present(const RECT* prcDirty) {
    if (!m_texture) return;
    PxScreenInfo screen;
    if (PxGetScreenInfo(&screen) && prcDirty) {
      RECT rc = *prcDirty;
      // A changed system palette changes how every pixel looks.
      if (screen.bitsPerPixel == 8 && (!m_havePalette || screen.paletteVersion != m_paletteVersion)) {
        // The texture holds finished colors, not palette indices, so pixels outside the dirty
        // rectangle would keep their old colors unless the whole screen is converted again.
        rc = {0, 0, screen.width, screen.height};
        m_paletteVersion = screen.paletteVersion;
        m_havePalette = true;
      }
      UpdateTexture(screen, rc);
    }
    Render();
  }

  COLORREF ShownPixel(int xScreen, int yScreen) {
    if (!m_renderer || xScreen < 0 || yScreen < 0 || xScreen >= m_cx || yScreen >= m_cy) return CLR_INVALID;
    // The back buffer is undefined after a present: draw the frame again, then read it.
    SDL_RenderClear(m_renderer);
    SDL_Rect target = {0, 0, m_cx * m_scale, m_cy * m_scale};
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &target);
    // Reads the top left window pixel of the enlarged block: at scale 3, screen pixel (10, 5) is
    // read at (30, 15).
    SDL_Rect pixel = {xScreen * m_scale, yScreen * m_scale, 1, 1};
    Uint32 value = 0;
    if (SDL_RenderReadPixels(m_renderer, &pixel, SDL_PIXELFORMAT_RGB888, &value, 4) != 0) return CLR_INVALID;
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
  }

  // Waits just for the first event, then drains the queue without waiting. A quit event does not
  // stop the draining, so events queued behind it still reach the input path.
  BOOL PumpEvents(DWORD dwTimeoutMs) {
    if (!m_window) return TRUE;
    SDL_Event event;
    bool have = dwTimeoutMs == 0 ? SDL_PollEvent(&event) != 0
                                 : SDL_WaitEventTimeout(&event, ClampTimeout(dwTimeoutMs)) != 0;
    bool open = true;
    while (have) {
      if (!Dispatch(event)) open = false;
      have = SDL_PollEvent(&event) != 0;
    }
    ShowWindowSystemCursor();
    ShowApplicationIcon();
    return open ? TRUE : FALSE;
  }

 private:
  // SDL takes a signed timeout: 0xFFFFFFFF would become -1, so it is capped at 0x7FFFFFFF
  // milliseconds.
  static int ClampTimeout(DWORD dwTimeoutMs) {
    return static_cast<int>(std::min<DWORD>(dwTimeoutMs, 0x7FFFFFFF));
  }

  void UpdateTexture(const PxScreenInfo& screen, RECT rc) {
    // Clips to both the screen and the texture, whose sizes can differ if the screen was made anew
    // after Open. With both 640 wide, left -5 and right 700 become 0 and 640.
    rc.left = std::clamp<LONG>(rc.left, 0, std::min(screen.width, m_cx));
    rc.right = std::clamp<LONG>(rc.right, 0, std::min(screen.width, m_cx));
    rc.top = std::clamp<LONG>(rc.top, 0, std::min(screen.height, m_cy));
    rc.bottom = std::clamp<LONG>(rc.bottom, 0, std::min(screen.height, m_cy));
    if (rc.left >= rc.right || rc.top >= rc.bottom || !screen.bits) return;
    int cx = rc.right - rc.left;
    int cy = rc.bottom - rc.top;
    SDL_Rect area = {rc.left, rc.top, cx, cy};
    if (screen.bitsPerPixel == 32) {
      // The 32-bit pixels already have the texture's layout, so SDL reads them in place, stepping
      // from row to row by the screen's stride.
      const BYTE* first = screen.bits + static_cast<size_t>(rc.top) * screen.stride + rc.left * 4;
      SDL_UpdateTexture(m_texture, &area, first, screen.stride);
      return;
    }
    if (screen.bitsPerPixel != 8 || !screen.systemPalette) return;
    m_staging.resize(static_cast<size_t>(cx) * cy);
    const RGBQUAD* palette = screen.systemPalette;
    for (int y = 0; y < cy; ++y) {
      const BYTE* src = screen.bits + static_cast<size_t>(rc.top + y) * screen.stride + rc.left;
      Uint32* dst = m_staging.data() + static_cast<size_t>(y) * cx;
      for (int x = 0; x < cx; ++x) {
        const RGBQUAD& q = palette[src[x]];
        // Red 0x12, green 0x34 and blue 0x56 give 0x00123456.
        dst[x] = (Uint32(q.rgbRed) << 16) | (Uint32(q.rgbGreen) << 8) | q.rgbBlue;
      }
    }
    SDL_UpdateTexture(m_texture, &area, m_staging.data(), cx * 4);
  }

  void Render() {
    SDL_RenderClear(m_renderer);
    SDL_Rect target = {0, 0, m_cx * m_scale, m_cy * m_scale};
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &target);
    SDL_RenderPresent(m_renderer);
  }

  // The mouse pointer takes the shape of the window system's current cursor (system cursors
  // only; anything else shows as the arrow).
  void ShowWindowSystemCursor() {
    HCURSOR current = GetCursor();
    // Runs at each pump, so an unchanged handle returns before the table is searched.
    if (current == m_shownCursor) return;
    m_shownCursor = current;
    static const struct {
      LPCSTR id;
      SDL_SystemCursor shape;
    } kShapes[] = {
        {IDC_ARROW, SDL_SYSTEM_CURSOR_ARROW},        {IDC_IBEAM, SDL_SYSTEM_CURSOR_IBEAM},
        {IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT},          {IDC_CROSS, SDL_SYSTEM_CURSOR_CROSSHAIR},
        {IDC_APPSTARTING, SDL_SYSTEM_CURSOR_WAITARROW}, {IDC_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENWSE},
        {IDC_SIZENESW, SDL_SYSTEM_CURSOR_SIZENESW},  {IDC_SIZEWE, SDL_SYSTEM_CURSOR_SIZEWE},
        {IDC_SIZENS, SDL_SYSTEM_CURSOR_SIZENS},      {IDC_SIZEALL, SDL_SYSTEM_CURSOR_SIZEALL},
        {IDC_NO, SDL_SYSTEM_CURSOR_NO},              {IDC_HAND, SDL_SYSTEM_CURSOR_HAND},
    };
    SDL_SystemCursor shape = SDL_SYSTEM_CURSOR_ARROW;
    for (const auto& entry : kShapes) {
      if (current && LoadCursor(nullptr, entry.id) == current) shape = entry.shape;
    }
    // Created at first use and kept per shape until Close, so switching back and forth makes no
    // new cursors.
    SDL_Cursor*& cursor = m_cursors[shape];
    if (!cursor) cursor = SDL_CreateSystemCursor(shape);
    if (cursor) SDL_SetCursor(cursor);
  }

  // The SDL window wears the main window's icon, and takes its new one after a WM_SETICON.
  void ShowApplicationIcon() {
    HICON hIcon = PxApplicationIcon();
    if (!hIcon || hIcon == m_shownIcon) return;
    PxIconPixels pixels;
    if (!PxGetIconPixels(hIcon, &pixels)) return;
    // The surface borrows the bytes of pixels rather than copying them, so pixels must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.cx, pixels.cy, 32, pixels.cx * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(m_window, surface);  // SDL keeps a copy
    SDL_FreeSurface(surface);
    // Set only at the end, so an icon whose pixels or surface failed is tried again at the next
    // pump.
    m_shownIcon = hIcon;
  }

  // Window coordinates to screen coordinates; the cursor stays on the screen like a real one.
  POINT ToScreen(int xWindow, int yWindow) const {
    POINT pt;
    // At scale 3 and width 640, window x 1919 gives 639; 1920 would give 640 and is held at 639.
    pt.x = std::clamp(xWindow / m_scale, 0, m_cx - 1);
    pt.y = std::clamp(yWindow / m_scale, 0, m_cy - 1);
    return pt;
  }

  // Reports the cursor position when it changed (a button event carries its own position).
  static void MoveTo(POINT pt) {
    POINT ptNow;
    if (GetCursorPos(&ptNow) && ptNow.x == pt.x && ptNow.y == pt.y) return;
    PxInputMouseMove(pt.x, pt.y);
  }

  static int ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
      case SDL_BUTTON_LEFT: return PX_BUTTON_LEFT;
      case SDL_BUTTON_RIGHT: return PX_BUTTON_RIGHT;
      case SDL_BUTTON_MIDDLE: return PX_BUTTON_MIDDLE;
      default: return -1;
    }
  }

  // Feeds one event into the input path; false when the person closed the display.
  bool Dispatch(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEMOTION: {
        MoveTo(ToScreen(event.motion.x, event.motion.y));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int button = ButtonOf(event.button.button);
        if (button < 0) break;
        // The position goes first, so the button acts where it was clicked even if no motion event
        // came before.
        MoveTo(ToScreen(event.button.x, event.button.y));
        PxInputMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN ? TRUE : FALSE);
        break;
      }
      case SDL_MOUSEWHEEL: {
        int notches = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        // One notch counts as 120 units, as in WM_MOUSEWHEEL: a wheel.y of -2 gives -240.
        if (notches != 0) PxInputMouseWheel(notches * 120);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        int vk = PxVirtualKeyFromSdl(event.key.keysym);
        // SDL's repeats of a held key arrive as further SDL_KEYDOWN events and are passed on like
        // the first.
        if (vk != 0) PxInputKey(vk, event.type == SDL_KEYDOWN ? TRUE : FALSE);
        break;
      }
      case SDL_WINDOWEVENT:
        // The texture still holds the last frame, so uncovering the window needs no new upload.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Render();
        break;
      default:
        break;
    }
    return true;
  }

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_texture = nullptr;
  SDL_Cursor* m_cursors[SDL_NUM_SYSTEM_CURSORS] = {};
  HCURSOR m_shownCursor = nullptr;
  HICON m_shownIcon = nullptr;  // the icon the SDL window was given last
  std::vector<Uint32> m_staging;  // 8-bit screens: the dirty rectangle in 0x00RRGGBB
  int m_cx = 0;
  int m_cy = 0;
  int m_scale = 1;
  unsigned m_paletteVersion = 0;
  bool m_havePalette = false;
  bool m_bVideoStarted = false;  // SDL's video subsystem is ours to quit
};

SdlDisplay g_display;

BOOL OpenDisplay(int cxScreen, int cyScreen, int /*nBitsPerPixel*/) {
  if (cxScreen <= 0 || cyScreen <= 0) return FALSE;
  return g_display.Open(cxScreen, cyScreen) ? TRUE : FALSE;
}
void CloseDisplay() { g_display.Close(); }
void PresentDisplay(const RECT* prcDirty) { g_display.Present(prcDirty); }
BOOL PumpDisplayEvents(DWORD dwTimeoutMs) { return g_display.PumpEvents(dwTimeoutMs); }

const PxDisplay kSdlDisplay = {"sdl", OpenDisplay, CloseDisplay, PresentDisplay, PumpDisplayEvents};

}  // namespace

const PxDisplay* PxSdlDisplay() { return &kSdlDisplay; }

COLORREF PxSdlDisplayShownPixel(int xScreen, int yScreen) { return g_display.ShownPixel(xScreen, yScreen); }

int PxDisplayScaleFromEnvironment() {
  const char* value = std::getenv("PELLIX_SCALE");
  if (!value || !*value) return 1;
  char* end = nullptr;
  long scale = std::strtol(value, &end, 10);
  // Trailing text rejects the value: "3x" and "9" both give 1, while "3" gives 3. Numbers too big
  // for a long saturate in strtol and fail the range check.
  if (*end != '\0' || scale < 1 || scale > kMaxScale) return 1;
  return static_cast<int>(scale);
}
