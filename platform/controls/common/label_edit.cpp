/*
 * Runs an in-place label edit by subclassing an ordinary edit control. OpenLabelEdit attaches a
 * heap-allocated hook to the window as a property, LabelEditProc looks it up for each message, and
 * WM_NCDESTROY frees it. Enter and Escape only call the end function; the text has to be read with
 * LabelEditText before CloseLabelEdit destroys the window.
 */
#include "platform/controls/common/label_edit.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/edit.h"
#include "platform/controls/internal/control_support.h"

namespace px::controls {
namespace {

constexpr char kProp[] = "PxLabelEdit";
constexpr int kEditId = 1;

struct LabelEditHook {
  WNDPROC editProc;
  LabelEditEnd pfnEnd;
};

LRESULT CALLBACK LabelEditProc(HWND hwndEdit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* pHook = static_cast<LabelEditHook*>(GetProp(hwndEdit, kProp));
  if (!pHook) return DefWindowProc(hwndEdit, message, wParam, lParam);
  // Copied out because WM_NCDESTROY deletes the hook before its last CallWindowProc.
  WNDPROC editProc = pHook->editProc;
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | CallWindowProc(editProc, hwndEdit, message, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        // The end function may destroy the edit and pHook with it, so nothing touches the hook
        // afterwards.
        pHook->pfnEnd(GetParent(hwndEdit), wParam == VK_ESCAPE);
        return 0;
      }
      break;
    case WM_CHAR:
      // Swallows the character that follows an Enter or Escape key press (27 is Escape).
      if (wParam == '\r' || wParam == 27) return 0;
      break;
    case WM_NCDESTROY:
      RemoveProp(hwndEdit, kProp);
      delete pHook;
      return CallWindowProc(editProc, hwndEdit, message, wParam, lParam);
    default:
      break;
  }
  return CallWindowProc(editProc, hwndEdit, message, wParam, lParam);
}

}  // namespace

HWND OpenLabelEdit(HWND hwndOwner, const RECT& rcEdit, const std::string& text, HFONT hFont, LabelEditEnd pfnEnd) {
  HWND hwndEdit = CreateWindowEx(0, WC_EDIT, text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rcEdit.left,
                                 rcEdit.top, std::max<int>(rcEdit.right - rcEdit.left, 40), rcEdit.bottom - rcEdit.top,
                                 hwndOwner, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
  if (!hwndEdit) return nullptr;
  SendMessage(hwndEdit, WM_SETFONT, reinterpret_cast<WPARAM>(FontOrDefault(hFont)), FALSE);
  auto* pHook = new LabelEditHook{nullptr, pfnEnd};
  // Set before the procedure is swapped: without a hook, LabelEditProc bypasses the edit's own
  // procedure.
  SetProp(hwndEdit, kProp, pHook);
  pHook->editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwndEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LabelEditProc)));
  SendMessage(hwndEdit, EM_SETSEL, 0, -1);
  ShowWindow(hwndEdit, SW_SHOW);
  SetFocus(hwndEdit);
  return hwndEdit;
}

std::string LabelEditText(HWND hwndEdit) {
  int cch = GetWindowTextLength(hwndEdit);
  // One extra byte for the terminator: "abc" takes 4, and the resize cuts it back to 3.
  std::string text(static_cast<size_t>(std::max(0, cch)) + 1, '\0');
  GetWindowText(hwndEdit, text.data(), cch + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

void CloseLabelEdit(HWND hwndOwner, HWND hwndEdit) {
  // Read before DestroyWindow, which takes the focus away from the edit.
  bool bHadFocus = GetFocus() == hwndEdit;
  if (IsWindow(hwndEdit)) DestroyWindow(hwndEdit);
  if (bHadFocus && IsWindow(hwndOwner)) SetFocus(hwndOwner);
}

}  // namespace px::controls
