// hello_window: one window that shows an 8-bit bitmap. The bitmap is made on a palette,
// drawn into with its pixel and text operations, and copied to the window on every paint.
//   hello_window [--display sdl|headless] [--screenshot FILE.png]
#include <pellix.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kPictureWidth = 160, kPictureHeight = 80;
enum : unsigned char { kBlack = 0, kRed = 1, kWhite = 2, kBlueFirst = 16 };  // palette indices

// Black, red and white, then 64 blues from dark to light.
bool MakePalette(CPalette& palette) {
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
  pLog->palVersion = 0x300;
  pLog->palNumEntries = 256;
  pLog->palPalEntry[kRed] = {255, 0, 0, 0};
  pLog->palPalEntry[kWhite] = {255, 255, 255, 0};
  for (int i = 0; i < 64; ++i) pLog->palPalEntry[kBlueFirst + i] = {0, BYTE(2 * i), BYTE(64 + 3 * i), 0};
  return palette.CreatePalette(pLog);
}

// A blue ramp in a red frame, with a greeting written into the pixels.
bool MakePicture(CDib& picture, CPalette& palette) {
  if (!picture.Create(&palette, kPictureWidth, kPictureHeight)) return false;
  for (int x = 0; x < kPictureWidth; ++x)
    picture.DrawRect(x, 0, 1, kPictureHeight, (unsigned char)(kBlueFirst + x * 64 / kPictureWidth));
  picture.DrawRect(0, 0, kPictureWidth, 2, kRed);
  picture.DrawRect(0, kPictureHeight - 2, kPictureWidth, 2, kRed);
  picture.DrawRect(0, 0, 2, kPictureHeight, kRed);
  picture.DrawRect(kPictureWidth - 2, 0, 2, kPictureHeight, kRed);
  picture.TextOut(nullptr, CPoint(12, 30), "Hello, CDib", RGB(255, 255, 255), TRUE, RGB(0, 0, 0));
  return true;
}

CDib* g_pPicture = nullptr;  // what the window shows

LRESULT CALLBACK HelloWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      CDC dc;
      dc.Attach(BeginPaint(hwnd, &ps));
      g_pPicture->Draw(&dc, CPoint(10, 10));  // client coordinates
      dc.Detach();
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  const char* pszDisplay = nullptr;
  const char* pszScreenshot = nullptr;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--display")) pszDisplay = argv[i + 1];
    else if (!std::strcmp(argv[i], "--screenshot")) pszScreenshot = argv[i + 1];
  }
  if (argc % 2 == 0 || (argc > 1 && !pszDisplay && !pszScreenshot)) {
    std::fprintf(stderr, "usage: hello_window [--display sdl|headless] [--screenshot FILE.png]\n");
    return 2;
  }
  if (!PxStartDisplay(pszDisplay, 320, 200, 32)) {
    std::fprintf(stderr, "hello_window: cannot start the display\n");
    return 1;
  }

  CPalette palette;  // outlives the picture, which is drawn through it
  CDib picture;
  if (!MakePalette(palette) || !MakePicture(picture, palette)) {
    std::fprintf(stderr, "hello_window: cannot make the picture\n");
    PxStopDisplay();
    return 1;
  }
  g_pPicture = &picture;

  WNDCLASS wc = {};
  wc.lpfnWndProc = HelloWndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
  wc.lpszClassName = "HelloWindow";
  RegisterClass(&wc);
  // A client area that holds the picture with a 10-pixel margin all round.
  RECT rcWindow = {0, 0, kPictureWidth + 20, kPictureHeight + 20};
  AdjustWindowRect(&rcWindow, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hwnd = CreateWindowEx(0, "HelloWindow", "Hello window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30,
                             rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top, nullptr, nullptr,
                             wc.hInstance, nullptr);
  if (!hwnd) {
    std::fprintf(stderr, "hello_window: cannot create the window\n");
    PxStopDisplay();
    return 1;
  }

  MSG msg;
  if (std::strcmp(PxGetDisplay()->pszName, "headless") == 0) {
    // Nobody can see or close a headless screen: paint once and stop.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  } else {
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {  // until the window is closed
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  int status = 0;
  if (pszScreenshot && !PxSaveScreenPng(nullptr, pszScreenshot)) {
    std::fprintf(stderr, "hello_window: cannot write %s\n", pszScreenshot);
    status = 1;
  }
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  PxStopDisplay();
  return status;
}
