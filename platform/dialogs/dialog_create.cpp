// Dialogs from templates: the window, its font, its controls, WM_INITDIALOG.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/controls/controls.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/internal/dialog_state.h"
#include "platform/dialogs/internal/dialog_template_data.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"
#include "platform/resources/resources.h"
#include "platform/windows/user.h"

namespace px {
namespace {

// Turns a parsed template into a live dialog. CreateDialogFromData measures the font, creates the
// window hidden, attaches a DialogState under the window property named here, makes the controls,
// sends WM_INITDIALOG and only then shows the result. The public functions at the end find and
// parse the template and hand it over. The dialog procedure travels in a thread-local variable,
// because CreateWindowEx sends messages before it returns. DialogState owns the template font and
// the loaded bitmaps until DetachDialogState deletes them.
constexpr const char* kStateProp = "PxDialogState";

// The dialog procedure of the dialog being made, until its window has stored it.
thread_local DLGPROC t_pendingDlgProc = nullptr;

// An ordinal outside this table gives null, which ItemClassName turns into an empty name and
// CreateItem into a failed control.
const char* PredefinedClass(WORD ordinal) {
  switch (ordinal) {
    case 0x80: return "Button";
    case 0x81: return "Edit";
    case 0x82: return "Static";
    case 0x83: return "ListBox";
    case 0x84: return "ScrollBar";
    case 0x85: return "ComboBox";
    default: return nullptr;
  }
}

HFONT MakeTemplateFont(const DialogTemplateData& d) {
  // Points become pixels at 96 per inch; adding 36, half of 72, rounds to the nearest. 8 points
  // give (768 + 36) / 72 = 11, passed as -11 because a negative height means character height
  // without internal leading.
  int cyPixels = -static_cast<int>((static_cast<long>(d.pointSize) * 96 + 36) / 72);
  return CreateFont(cyPixels, 0, 0, 0, d.weight ? d.weight : FW_NORMAL, d.italic, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                    0, 0, d.face.c_str());
}

// The product is taken in 64 bits and the division drops the remainder: 7 units with baseX 6 give
// 42 / 4 = 10 pixels.
int MapX(int v, const DialogState& s) { return static_cast<int>(static_cast<long long>(v) * s.baseX / 4); }
int MapY(int v, const DialogState& s) { return static_cast<int>(static_cast<long long>(v) * s.baseY / 8); }

// The window rectangle of the dialog in the coordinates CreateWindowEx takes.
RECT DialogWindowRect(const DialogTemplateData& d, DWORD style, DWORD exStyle, HWND hwndParent, bool bMenu,
                      const DialogState& s) {
  // The template gives the size of the client area; AdjustWindowRectEx grows it by borders,
  // caption and menu.
  RECT rc = {0, 0, MapX(d.cx, s), MapY(d.cy, s)};
  AdjustWindowRectEx(&rc, style, bMenu, exStyle);
  int cx = rc.right - rc.left;
  int cy = rc.bottom - rc.top;
  // After the adjustment rc.left and rc.top are zero or negative, so adding them puts the client
  // area, not the frame, at the template's position.
  int x = MapX(d.x, s) + rc.left;
  int y = MapY(d.y, s) + rc.top;
  // A child is placed in its parent's client coordinates, so the centring, owner offset and screen
  // limits below must not touch it.
  if (style & WS_CHILD) return RECT{MapX(d.x, s), MapY(d.y, s), MapX(d.x, s) + cx, MapY(d.y, s) + cy};
  RECT rcArea = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (d.style & DS_CENTER) {
    HWND hwndOwner = hwndParent ? GetAncestor(hwndParent, GA_ROOT) : nullptr;
    if (hwndOwner && IsWindowVisible(hwndOwner)) GetWindowRect(hwndOwner, &rcArea);
    // With a visible owner spanning 100 to 500 and a dialog 200 wide, x is (100 + 500 - 200) / 2 =
    // 200. Without one the whole screen is the area.
    x = (rcArea.left + rcArea.right - cx) / 2;
    y = (rcArea.top + rcArea.bottom - cy) / 2;
  } else if (hwndParent && !(d.style & DS_ABSALIGN)) {
    // A pop-up dialog's position counts from its owner's client area.
    POINT org = {0, 0};
    ClientToScreen(GetAncestor(hwndParent, GA_ROOT), &org);
    x += org.x;
    y += org.y;
  }
  int cxScreen = GetSystemMetrics(SM_CXSCREEN), cyScreen = GetSystemMetrics(SM_CYSCREEN);
  // Keeps the dialog on the primary screen: at width 1024 a dialog 300 wide wanted at 900 moves to
  // 724. The outer max wins for a dialog larger than the screen, so its top left corner stays
  // reachable.
  x = std::max(0, std::min(x, cxScreen - cx));
  y = std::max(0, std::min(y, cyScreen - cy));
  return RECT{x, y, x + cx, y + cy};
}

std::string ItemClassName(const DialogItemData& item) {
  if (!item.windowClass.bOrdinal) return item.windowClass.name;
  const char* pszName = PredefinedClass(item.windowClass.ordinal);
  return pszName ? pszName : "";
}

HWND CreateItem(HWND hDlg, HINSTANCE hInst, const DialogItemData& item, DialogState& s) {
  std::string className = ItemClassName(item);
  if (className.empty()) return nullptr;
  // Whatever the template says, a control has to be a child of the dialog, and WS_POPUP cannot be
  // combined with WS_CHILD.
  DWORD style = (item.style | WS_CHILD) & ~WS_POPUP;
  DWORD exStyle = item.exStyle | WS_EX_NOPARENTNOTIFY;
  // The 3-D look: bordered edits and list boxes get a sunken client edge instead.
  bool bEditOrList = strcasecmp(className.c_str(), "Edit") == 0 || strcasecmp(className.c_str(), "ListBox") == 0;
  if (bEditOrList && (style & WS_BORDER)) {
    style &= ~WS_BORDER;
    exStyle |= WS_EX_CLIENTEDGE;
  }
  // A numeric text is a resource id, not a caption, so the control starts with an empty text.
  const char* pszText = item.text.bPresent && !item.text.bOrdinal ? item.text.name.c_str() : "";
  int x = MapX(item.x, s), y = MapY(item.y, s);
  // For a child window the menu argument carries the control id, which is what GetDlgItem later
  // looks for.
  HWND hwnd = CreateWindowEx(exStyle, className.c_str(), pszText, style, x, y, MapX(item.cx, s), MapY(item.cy, s), hDlg,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), hInst,
                             item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data()));
  // A picture static names its image by resource id in place of a text.
  DWORD type = style & SS_TYPEMASK;
  // The class is tested as well because the same low style bits mean other things in other
  // classes.
  if (hwnd && item.text.bOrdinal && (type == SS_ICON || type == SS_BITMAP) && strcasecmp(className.c_str(), "Static") == 0) {
    // Icons are shared (nobody destroys them); bitmaps are loaded here and deleted with the dialog.
    const bool bIcon = type == SS_ICON;
    UINT imageType = bIcon ? IMAGE_ICON : IMAGE_BITMAP;
    HANDLE hImage = LoadImageA(hInst, MAKEINTRESOURCEA(item.text.ordinal), imageType, 0, 0, bIcon ? LR_SHARED : 0);
    if (hImage) {
      if (!bIcon) s.images.push_back(static_cast<HGDIOBJ>(hImage));
      SendMessage(hwnd, STM_SETIMAGE, imageType, reinterpret_cast<LPARAM>(hImage));
    }
  }
  return hwnd;
}

}  // namespace

HWND CreateDialogFromData(HINSTANCE hInst, const DialogTemplateData& d, HWND hwndParent, DLGPROC lpDialogFunc,
                          LPARAM initParam) {
  PxRegisterStandardControls();
  RegisterDialogClass();
  // The window stays hidden while it is being filled; d.style keeps the original WS_VISIBLE for
  // the test at the end.
  DWORD style = d.style & ~WS_VISIBLE;
  DWORD exStyle = d.exStyle;
  if (d.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (d.style & DS_CONTROL) {
    // A DS_CONTROL dialog is a page inside another dialog. WS_EX_CONTROLPARENT makes the outer
    // dialog's keyboard navigation step into its controls.
    style = (style & ~(WS_CAPTION | WS_SYSMENU | WS_POPUP)) | WS_CHILD;
    exStyle |= WS_EX_CONTROLPARENT;
  }
  // Tested before the font and menu are made, so there is nothing to release.
  if ((style & WS_CHILD) && !IsWindow(hwndParent)) return nullptr;

  // The base units are needed to size the window, before there is a window to attach a state to;
  // they are copied over afterwards.
  DialogState metrics;
  HFONT hFont = d.bFont ? MakeTemplateFont(d) : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  ComputeBaseUnits(hFont, &metrics.baseX, &metrics.baseY);
  HMENU hMenu = nullptr;
  // CreateWindowEx reads this argument as an id for a child window, so a child never gets a menu
  // here.
  if (d.menu.bPresent && !(style & WS_CHILD))
    hMenu = LoadMenuA(hInst, d.menu.bOrdinal ? MAKEINTRESOURCEA(d.menu.ordinal) : d.menu.name.c_str());
  RECT rc = DialogWindowRect(d, style, exStyle, hwndParent, hMenu != nullptr, metrics);
  std::string className = d.windowClass.bPresent && !d.windowClass.bOrdinal ? d.windowClass.name : PX_DIALOG_CLASS;

  // Set just before creation and cleared just after it, so a procedure that no window took cannot
  // leak into a later dialog.
  t_pendingDlgProc = lpDialogFunc;
  HWND hDlg = CreateWindowEx(exStyle, className.c_str(), d.caption.c_str(), style, rc.left, rc.top, rc.right - rc.left,
                             rc.bottom - rc.top, hwndParent, hMenu, hInst, nullptr);
  t_pendingDlgProc = nullptr;
  // The state has not been given the font yet, so it is deleted here; the stock font is left
  // alone.
  if (!hDlg) {
    if (d.bFont) DeleteObject(hFont);
    if (hMenu) DestroyMenu(hMenu);
    return nullptr;
  }
  // A dialog of its own class whose procedure is not DefDlgProc still needs the slots.
  if (GetWindowLongPtr(hDlg, DWLP_DLGPROC) == 0) SetWindowLongPtr(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(lpDialogFunc));
  DialogState* pState = AttachDialogState(hDlg);
  // From here the state is responsible for the font, so the failure paths below do not delete it.
  pState->hFont = hFont;
  pState->bOwnFont = d.bFont;
  pState->baseX = metrics.baseX;
  pState->baseY = metrics.baseY;
  SendMessage(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);

  for (const DialogItemData& item : d.items) {
    // Handlers run during creation and may destroy the dialog; pState must not be used after that.
    if (!IsWindow(hDlg)) return nullptr;
    HWND hwndItem = CreateItem(hDlg, hInst, item, *pState);
    if (!hwndItem) {
      // One control that cannot be made normally fails the whole dialog; DS_NOFAILCREATE goes on
      // without it.
      if (d.style & DS_NOFAILCREATE) continue;
      DestroyWindow(hDlg);
      return nullptr;
    }
    SendMessage(hwndItem, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    // Button types share their bits with other classes' styles, hence the class test. With several
    // default buttons the last one counts.
    if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && strcasecmp(ItemClassName(item).c_str(), "Button") == 0)
      pState->defId = item.id;
  }
  if (!IsWindow(hDlg)) return nullptr;

  // Looked up before WM_INITDIALOG because the message carries it. It is null in a dialog without
  // tab stops, and then no focus is set below.
  HWND hwndFirst = GetNextDlgTabItem(hDlg, nullptr, FALSE);
  // A FALSE answer means the procedure has placed the focus itself, so it is left where it is.
  LRESULT bSetFocus = SendMessage(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(hwndFirst), initParam);
  if (!IsWindow(hDlg)) return nullptr;
  if (bSetFocus && IsWindow(hwndFirst)) SetDialogFocus(hDlg, hwndFirst);
  if (d.style & WS_VISIBLE) {
    ShowWindow(hDlg, SW_SHOWNORMAL);
    UpdateWindow(hDlg);
    // Showing activates the dialog, which would move the focus: keep the one just chosen.
    if (bSetFocus && IsWindow(hwndFirst) && GetFocus() != hwndFirst && IsChild(hDlg, hwndFirst)) SetDialogFocus(hDlg, hwndFirst);
  }
  return hDlg;
}

DialogState* DialogStateOf(HWND hDlg) { return static_cast<DialogState*>(GetProp(hDlg, kStateProp)); }

// Calling this again returns the state already attached, so a window never has two.
DialogState* AttachDialogState(HWND hDlg) {
  DialogState* pState = DialogStateOf(hDlg);
  if (!pState) {
    pState = new DialogState;
    SetProp(hDlg, kStateProp, pState);
  }
  return pState;
}

void DetachDialogState(HWND hDlg) {
  // Removing the property first makes later lookups return null, and a second call finds nothing
  // to free.
  DialogState* pState = static_cast<DialogState*>(RemoveProp(hDlg, kStateProp));
  if (!pState) return;
  if (pState->bOwnFont) DeleteObject(pState->hFont);
  for (HGDIOBJ hImage : pState->images) DeleteObject(hImage);
  delete pState;
}

// Taking the procedure also clears it, so a second dialog window made during the same creation
// does not pick it up.
DLGPROC TakePendingDialogProc() {
  DLGPROC proc = t_pendingDlgProc;
  t_pendingDlgProc = nullptr;
  return proc;
}

}  // namespace px

HWND PxCreateDialogFromTemplate(HINSTANCE hInstance, const void* pTemplate, DWORD cbTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  std::optional<px::DialogTemplateData> d = px::ReadDialogTemplate(pTemplate, cbTemplate);
  if (!d) {
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  return px::CreateDialogFromData(hInstance, *d, hWndParent, lpDialogFunc, dwInitParam);
}

HWND CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                                LPARAM dwInitParam) {
  // A template in memory comes with no size: it ends where its last item says.
  return PxCreateDialogFromTemplate(hInstance, lpTemplate, 0x7FFFFFFF, hWndParent, lpDialogFunc, dwInitParam);
}

HWND CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam) {
  const BYTE* pData = nullptr;
  DWORD cbData = 0;
  if (!PxGetResourceData(hInstance, RT_DIALOG, lpTemplateName, &pData, &cbData)) return nullptr;
  // The resource's real size goes along, so the reader has a bound that a bare memory template
  // lacks.
  return PxCreateDialogFromTemplate(hInstance, pData, cbData, hWndParent, lpDialogFunc, dwInitParam);
}
