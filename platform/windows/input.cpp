// Entry of raw input (displays, the test API): the physical key state follows at once, the
// event waits in the queue until it is routed and taken (input_router.cpp).
#include "platform/windows/input.h"

#include "platform/windows/clock.h"
#include "platform/windows/cursor.h"
#include "platform/windows/internal/cursor_state.h"
#include "platform/windows/internal/key_state_table.h"
#include "platform/windows/internal/message_queue_state.h"
#include "platform/windows/key_state.h"
#include "platform/windows/messages.h"

namespace px {
namespace {

// Returns 0, which is no virtual key, for an unknown button; PxInputMouseButton then drops the
// event.
int ButtonKey(int nButton) {
  switch (nButton) {
    case PX_BUTTON_LEFT: return VK_LBUTTON;
    case PX_BUTTON_RIGHT: return VK_RBUTTON;
    case PX_BUTTON_MIDDLE: return VK_MBUTTON;
    default: return 0;
  }
}

// Reads through PxAsyncKeyBits because GetAsyncKeyState would use up the "pressed since the last
// call" mark that the program may still ask for.
bool AsyncDown(int vk) { return (PxAsyncKeyBits(vk) & 0x80) != 0; }

WORD MouseKeysNow() {
  WORD mk = 0;
  if (AsyncDown(VK_LBUTTON)) mk |= MK_LBUTTON;
  if (AsyncDown(VK_RBUTTON)) mk |= MK_RBUTTON;
  if (AsyncDown(VK_MBUTTON)) mk |= MK_MBUTTON;
  if (AsyncDown(VK_SHIFT)) mk |= MK_SHIFT;
  if (AsyncDown(VK_CONTROL)) mk |= MK_CONTROL;
  return mk;
}

// Snapshots time, cursor, buttons and Alt at arrival, since routing happens later. Callers record
// a key or button change first, so the snapshot includes it.
InputEvent NewEvent(InputKind kind) {
  InputEvent event;
  event.kind = kind;
  event.time = GetTickCount();
  GetCursorPos(&event.ptScreen);
  event.mouseKeys = MouseKeysNow();
  event.bAltDown = AsyncDown(VK_MENU);
  return event;
}

}  // namespace

void QueueMouseMove(POINT ptScreen) {
  InputEvent event = NewEvent(InputKind::MouseMove);
  event.ptScreen = ptScreen;
  QueueInputEvent(event);
}

}  // namespace px

void PxInputMouseMove(int xScreen, int yScreen) {
  // Clamped before storing, so the cursor position and the queued event agree.
  POINT ptScreen = px::ClampCursor(POINT{xScreen, yScreen});
  px::SetCursorPosition(ptScreen);
  px::QueueMouseMove(ptScreen);
}

void PxInputMouseButton(int nButton, BOOL bDown) {
  int vk = px::ButtonKey(nButton);
  if (!vk) return;
  // Must precede NewEvent: a left press with Shift held then carries MK_LBUTTON | MK_SHIFT (1 + 4
  // = 5), its release only MK_SHIFT (4).
  PxKeyStateRawEvent(vk, bDown);
  px::InputEvent event = px::NewEvent(px::InputKind::MouseButton);
  event.nButton = nButton;
  event.bDown = bDown != FALSE;
  px::QueueInputEvent(event);
}

void PxInputMouseWheel(int nDelta) {
  px::InputEvent event = px::NewEvent(px::InputKind::MouseWheel);
  event.nDelta = nDelta;
  px::QueueInputEvent(event);
}

void PxInputKey(int nVirtKey, BOOL bDown) {
  if (nVirtKey <= 0 || nVirtKey > 255) return;
  // Read before the table changes; afterwards every press would look like auto-repeat and CookKey
  // would set bit 30 of lParam.
  bool bWasDown = px::AsyncDown(nVirtKey);
  PxKeyStateRawEvent(nVirtKey, bDown);
  px::InputEvent event = px::NewEvent(px::InputKind::Key);
  event.nVirtKey = nVirtKey;
  event.bDown = bDown != FALSE;
  event.bKeyWasDown = bWasDown;
  px::QueueInputEvent(event);
}

void PxInputChar(unsigned int ch) {
  // Zero and values above the last Unicode code point are dropped.
  if (ch == 0 || ch > 0x10FFFF) return;
  px::InputEvent event = px::NewEvent(px::InputKind::Char);
  event.ch = ch;
  px::QueueInputEvent(event);
}
