// Every window message the framework and the library map, sent with parameters from the
// input: a window whose map has an entry for each of them, a child that takes the reflected
// ones, a frame with its view, and the library's skinned control, label, edit and frame, its
// owner-drawn list and tree, tab control and tree combo box. Value and handle parameters are
// anything (real handles of the scene, stale and forged ones); pointer parameters point at a
// structure of the right type whose fields come from the input. Whatever arrives, the handlers
// and the default processing must stay inside memory.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <memory>

#include "controls/tree_combo_box.h"
#include "controls/xtab_ctrl.h"
#include "listtree/dib_list_ctrl.h"
#include "listtree/dib_tree_ctrl.h"
#include "platform/framework/afxwin.h"
#include "platform/windows/test_api.h"
#include "skin/dib_ctrl.h"
#include "skin/dib_edit.h"
#include "skin/dib_frame_wnd.h"
#include "skin/dib_static.h"
#include "tests/common/test_palette.h"

namespace {

// A window that maps every message of the framework to the base class's default handler, and
// commands and notifications of a few ids (the child's among them) to handlers of each kind.
class CEveryMessageWnd : public CWnd {
 public:
  void OnOne() {}
  BOOL OnOneEx(UINT) { return FALSE; }
  void OnRange(UINT) {}
  void OnUpdate(CCmdUI* pCmdUI) {
    pCmdUI->Enable(pCmdUI->m_nID & 1);
    pCmdUI->SetCheck(2);
    pCmdUI->SetText("text");
  }
  void OnNotifyOne(NMHDR* pNMHDR, LRESULT* pResult) { *pResult = static_cast<LRESULT>(pNMHDR->code); }
  void OnNotifyRange(UINT nID, NMHDR*, LRESULT* pResult) { *pResult = nID; }
  BOOL OnNotifyEx(UINT, NMHDR* pNMHDR, LRESULT*) { return pNMHDR->idFrom & 1; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CEveryMessageWnd, CWnd)
  ON_COMMAND(1, &CEveryMessageWnd::OnOne)
  ON_COMMAND_EX(2, &CEveryMessageWnd::OnOneEx)
  ON_COMMAND_RANGE(3, 9, &CEveryMessageWnd::OnRange)
  ON_UPDATE_COMMAND_UI(1, &CEveryMessageWnd::OnUpdate)
  ON_UPDATE_COMMAND_UI_RANGE(2, 9, &CEveryMessageWnd::OnUpdate)
  ON_CONTROL(1, 7, &CEveryMessageWnd::OnOne)
  ON_CONTROL_RANGE(2, 1, 9, &CEveryMessageWnd::OnRange)
  ON_NOTIFY(1, 7, &CEveryMessageWnd::OnNotifyOne)
  ON_NOTIFY_RANGE(2, 1, 9, &CEveryMessageWnd::OnNotifyRange)
  ON_NOTIFY_EX(3, 7, &CEveryMessageWnd::OnNotifyEx)
  ON_WM_CREATE()
  ON_WM_NCCREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_WM_PAINT()
  ON_WM_NCPAINT()
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_PARENTNOTIFY()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_MBUTTONDOWN()
  ON_WM_MBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_MOUSELEAVE()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_CHAR()
  ON_WM_SYSKEYDOWN()
  ON_WM_SYSKEYUP()
  ON_WM_SYSCHAR()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_WINDOWPOSCHANGED()
  ON_WM_GETMINMAXINFO()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_CAPTURECHANGED()
  ON_WM_NCHITTEST()
  ON_WM_NCLBUTTONDOWN()
  ON_WM_NCLBUTTONUP()
  ON_WM_NCLBUTTONDBLCLK()
  ON_WM_NCMOUSEMOVE()
  ON_WM_NCCALCSIZE()
  ON_WM_NCACTIVATE()
  ON_WM_CHILDACTIVATE()
  ON_WM_ACTIVATE()
  ON_WM_MOUSEACTIVATE()
  ON_WM_SETCURSOR()
  ON_WM_SHOWWINDOW()
  ON_WM_ENABLE()
  ON_WM_GETDLGCODE()
  ON_WM_CONTEXTMENU()
  ON_WM_SYSCOMMAND()
  ON_WM_STYLECHANGING()
  ON_WM_STYLECHANGED()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
  ON_WM_PALETTEISCHANGING()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_CANCELMODE()
END_MESSAGE_MAP()

// A child that handles what its parent reflects, using what the message carries.
class CReflectingChild : public CWnd {
 public:
  HBRUSH CtlColor(CDC* pDC, UINT) {
    if (pDC) pDC->SetTextColor(RGB(1, 2, 3));  // null for a null DC handle
    return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  }
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC)) pDC->FillSolidRect(&lpDrawItemStruct->rcItem, RGB(0, 0, 255));
  }
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) { lpMeasureItemStruct->itemHeight = 13; }
  void HScroll(UINT, UINT) {}
  void VScroll(UINT, UINT) {}
  void ParentNotify(UINT, LPARAM) {}
  void Changed() {}
  BOOL ChangedEx() { return FALSE; }
  void Notified(NMHDR* pNMHDR, LRESULT* pResult) { *pResult = static_cast<LRESULT>(pNMHDR->idFrom); }
  BOOL NotifiedEx(NMHDR*, LRESULT*) { return FALSE; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
  ON_CONTROL_REFLECT(1, &CReflectingChild::Changed)
  ON_CONTROL_REFLECT_EX(2, &CReflectingChild::ChangedEx)
  ON_NOTIFY_REFLECT(1, &CReflectingChild::Notified)
  ON_NOTIFY_REFLECT_EX(2, &CReflectingChild::NotifiedEx)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_DRAWITEM_REFLECT()
  ON_WM_MEASUREITEM_REFLECT()
  ON_WM_HSCROLL_REFLECT()
  ON_WM_VSCROLL_REFLECT()
  ON_WM_PARENTNOTIFY_REFLECT()
END_MESSAGE_MAP()

class CFuzzView : public CView {
  DECLARE_DYNCREATE(CFuzzView)
 public:
  void OnDraw(CDC* pDC) override {
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, RGB(0, 128, 0));
  }
};
IMPLEMENT_DYNCREATE(CFuzzView, CView)

// What a parameter of a message is.
enum class Param : uint8_t {
  Value,         // any number
  Window,        // a window handle, or anything
  Handle,        // a DC, region, brush, ... handle, or anything
  Zero,          // must be 0 (a callback or a pointer no sender fills)
  CreateStruct,  // the rest point at a record of that type
  DrawItem,
  MeasureItem,
  ItemHeader,  // WM_DELETEITEM / WM_COMPAREITEM: the control type and id come first
  WindowPos,
  MinMaxInfo,
  NcCalcSize,
  StyleStruct,
  Notify,
  Msg,
  Text,
  TextSize,    // WM_GETTEXT: the buffer's size and the buffer
  TextBuffer,
};

struct MessageParams {
  UINT message;
  Param wParam;
  Param lParam;
};

// Every message of the maps above, of CWnd's, CFrameWnd's and CView's, and the commands and
// notifications that reach the maps' command entries. WM_NCDESTROY is the system's alone.
constexpr MessageParams kMessages[] = {
    {WM_CREATE, Param::Value, Param::CreateStruct},
    {WM_NCCREATE, Param::Value, Param::CreateStruct},
    {WM_DESTROY, Param::Value, Param::Value},
    {WM_CLOSE, Param::Value, Param::Value},
    {WM_PAINT, Param::Handle, Param::Value},
    {WM_NCPAINT, Param::Handle, Param::Value},
    {WM_ERASEBKGND, Param::Handle, Param::Value},
    {WM_CTLCOLORMSGBOX, Param::Handle, Param::Window},
    {WM_CTLCOLOREDIT, Param::Handle, Param::Window},
    {WM_CTLCOLORLISTBOX, Param::Handle, Param::Window},
    {WM_CTLCOLORBTN, Param::Handle, Param::Window},
    {WM_CTLCOLORDLG, Param::Handle, Param::Window},
    {WM_CTLCOLORSCROLLBAR, Param::Handle, Param::Window},
    {WM_CTLCOLORSTATIC, Param::Handle, Param::Window},
    {WM_DRAWITEM, Param::Value, Param::DrawItem},
    {WM_MEASUREITEM, Param::Value, Param::MeasureItem},
    {WM_DELETEITEM, Param::Value, Param::ItemHeader},
    {WM_COMPAREITEM, Param::Value, Param::ItemHeader},
    {WM_HSCROLL, Param::Value, Param::Window},
    {WM_VSCROLL, Param::Value, Param::Window},
    {WM_PARENTNOTIFY, Param::Value, Param::Window},
    {WM_LBUTTONDOWN, Param::Value, Param::Value},
    {WM_LBUTTONUP, Param::Value, Param::Value},
    {WM_LBUTTONDBLCLK, Param::Value, Param::Value},
    {WM_RBUTTONDOWN, Param::Value, Param::Value},
    {WM_RBUTTONUP, Param::Value, Param::Value},
    {WM_RBUTTONDBLCLK, Param::Value, Param::Value},
    {WM_MBUTTONDOWN, Param::Value, Param::Value},
    {WM_MBUTTONUP, Param::Value, Param::Value},
    {WM_MOUSEMOVE, Param::Value, Param::Value},
    {WM_MOUSEWHEEL, Param::Value, Param::Value},
    {WM_MOUSELEAVE, Param::Value, Param::Value},
    {WM_KEYDOWN, Param::Value, Param::Value},
    {WM_KEYUP, Param::Value, Param::Value},
    {WM_CHAR, Param::Value, Param::Value},
    {WM_SYSKEYDOWN, Param::Value, Param::Value},
    {WM_SYSKEYUP, Param::Value, Param::Value},
    {WM_SYSCHAR, Param::Value, Param::Value},
    {WM_TIMER, Param::Value, Param::Zero},
    {WM_SIZE, Param::Value, Param::Value},
    {WM_MOVE, Param::Value, Param::Value},
    {WM_WINDOWPOSCHANGING, Param::Value, Param::WindowPos},
    {WM_WINDOWPOSCHANGED, Param::Value, Param::WindowPos},
    {WM_GETMINMAXINFO, Param::Value, Param::MinMaxInfo},
    {WM_SETFOCUS, Param::Window, Param::Value},
    {WM_KILLFOCUS, Param::Window, Param::Value},
    {WM_CAPTURECHANGED, Param::Value, Param::Window},
    {WM_NCHITTEST, Param::Value, Param::Value},
    {WM_NCLBUTTONDOWN, Param::Value, Param::Value},
    {WM_NCLBUTTONUP, Param::Value, Param::Value},
    {WM_NCLBUTTONDBLCLK, Param::Value, Param::Value},
    {WM_NCMOUSEMOVE, Param::Value, Param::Value},
    {WM_NCCALCSIZE, Param::Value, Param::NcCalcSize},
    {WM_NCACTIVATE, Param::Value, Param::Value},
    {WM_CHILDACTIVATE, Param::Value, Param::Value},
    {WM_ACTIVATE, Param::Value, Param::Window},
    {WM_MOUSEACTIVATE, Param::Window, Param::Value},
    {WM_SETCURSOR, Param::Window, Param::Value},
    {WM_SHOWWINDOW, Param::Value, Param::Value},
    {WM_ENABLE, Param::Value, Param::Value},
    {WM_GETDLGCODE, Param::Value, Param::Msg},
    {WM_CONTEXTMENU, Param::Window, Param::Value},
    {WM_SYSCOMMAND, Param::Value, Param::Value},
    {WM_STYLECHANGING, Param::Value, Param::StyleStruct},
    {WM_STYLECHANGED, Param::Value, Param::StyleStruct},
    {WM_QUERYNEWPALETTE, Param::Value, Param::Value},
    {WM_PALETTECHANGED, Param::Window, Param::Value},
    {WM_PALETTEISCHANGING, Param::Window, Param::Value},
    {WM_SYSCOLORCHANGE, Param::Value, Param::Value},
    {WM_CANCELMODE, Param::Value, Param::Value},
    {WM_COMMAND, Param::Value, Param::Window},
    {WM_NOTIFY, Param::Value, Param::Notify},
    {WM_SETTEXT, Param::Value, Param::Text},
    {WM_GETTEXT, Param::TextSize, Param::TextBuffer},
    {WM_IDLEUPDATECMDUI, Param::Value, Param::Value},
    {WM_INITIALUPDATE, Param::Value, Param::Value},
};

// The records a message's pointers point at; refilled for each message.
struct Records {
  CREATESTRUCT create;
  CCreateContext context;
  DRAWITEMSTRUCT drawItem;
  MEASUREITEMSTRUCT measureItem;
  UINT itemHeader[16];
  WINDOWPOS windowPos;
  MINMAXINFO minMaxInfo;
  NCCALCSIZE_PARAMS ncCalcSize;
  WINDOWPOS ncWindowPos;
  STYLESTRUCT style;
  BYTE notify[256];  // room for any NMHDR-based record a handler casts to
  MSG msg;
  std::string text;
  char textBuffer[64];
};

// The skin every skinned window of the scene shows: a small striped bitmap with a
// transparent corner.
CDib& Skin() {
  static CPalette palette;
  static CDib skin;
  if (!skin.GetBits()) {
    palette.CreatePalette(test_support::TestPalette().Log());
    skin.Create(&palette, 40, 24);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 40; ++x) *skin.GetPixelAddress(x, y) = static_cast<unsigned char>(x + y < 6 ? 254 : x * 5);
  }
  return skin;
}

class Scene {
 public:
  explicit Scene(FuzzedDataProvider& input) : m_input(input) {
    m_wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "every", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_HSCROLL,
                   4, 4, 120, 90, nullptr, nullptr);
    m_child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 60, 40), &m_wnd, 7);
    // The frame deletes itself with its window, so only its handle is kept.
    auto* pFrame = new CFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CFuzzView);
    if (pFrame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 150, 110), nullptr, nullptr,
                       0, &context)) {
      m_hFrame = pFrame->m_hWnd;
    }
    // The library's skinned windows: a control, a label and an edit on the window, a frame.
    CRect rcCtl(64, 4, 100, 30), rcLabel(64, 34, 110, 50), rcEdit(4, 44, 60, 70);
    if (m_skinCtl.Create(WS_VISIBLE, rcCtl, &m_wnd, 8)) m_skinCtl.Init(Skin(), TRUE, FALSE);
    if (m_skinLabel.Create(0, rcLabel, &m_wnd, 9)) {
      m_skinLabel.Init(Skin(), FALSE, TRUE);
      m_skinLabel.SetText(const_cast<char*>("label"), CPoint(2, 2));
    }
    m_skinEdit.Create(WS_BORDER, rcEdit, &m_wnd, 10);
    // The library's list and tree over a few objects, a tab control and a tree combo box.
    for (int i = 0; i < 4; ++i) m_objects.push_back(std::make_unique<CUObject>());
    CRect rcList(4, 4, 70, 60), rcTree(50, 20, 118, 88), rcTabs(10, 50, 110, 86), rcCombo(20, 2, 100, 60);
    const DWORD dwListStyle = LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | WS_VISIBLE;
    if (m_list.Create(dwListStyle, rcList, &m_wnd, 11)) {
      m_list.AddColumn("Name", LVCFMT_LEFT, 40);
      for (auto& pObject : m_objects) m_list.AddItem(pObject.get());
    }
    if (m_tree.Create(dwListStyle, rcTree, &m_wnd, 12)) {
      m_tree.AddColumn("Name", LVCFMT_LEFT, 50);
      HTREEITEM hTop = m_tree.InsertItem(m_objects[0].get());
      m_tree.InsertItem(m_objects[1].get(), hTop);
      m_tree.InsertItem(m_objects[2].get(), hTop, TVI_LAST, TRUE);
      m_tree.InsertItem(m_objects[3].get());
    }
    if (m_tabs.Create(TCS_OWNERDRAWFIXED | WS_VISIBLE, rcTabs, &m_wnd, 13)) {
      m_tabs.AddItem("One", -1, 0);
      m_tabs.AddItem("Two", -1, 0);
      m_tabs.EnableItem(1, FALSE);
    }
    if (m_treeCombo.Create(CBS_DROPDOWN | WS_VSCROLL | WS_CHILD | WS_VISIBLE, rcCombo, &m_wnd, 14)) {
      CTreeCtrl& tree = m_treeCombo.GetTreeCtrl();
      tree.InsertItem("Two", tree.InsertItem("One"));
    }
    if (auto* pSkinFrame = static_cast<CDibFrameWnd*>(RUNTIME_CLASS(CDibFrameWnd)->CreateObject())) {
      if (pSkinFrame->Create(nullptr, "skinned", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(30, 60, 160, 140))) {
        m_hSkinFrame = pSkinFrame->m_hWnd;
        pSkinFrame->Init(Skin(), FALSE, TRUE);
      }
    }
    m_hDC = ::GetDC(m_wnd.m_hWnd);
    m_hRgn = ::CreateRectRgn(0, 0, 30, 30);
    // A handle that was real once.
    HWND hGone = ::CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    ::DestroyWindow(hGone);
    m_hWndGone = hGone;
  }
  ~Scene() {
    ::ReleaseDC(m_wnd.m_hWnd, m_hDC);
    ::DeleteObject(m_hRgn);
    if (m_hFrame && ::IsWindow(m_hFrame)) ::DestroyWindow(m_hFrame);
    if (m_hSkinFrame && ::IsWindow(m_hSkinFrame)) ::DestroyWindow(m_hSkinFrame);
    for (CWnd* pChild : Children())
      if (::IsWindow(pChild->m_hWnd)) pChild->DestroyWindow();
    if (::IsWindow(m_child.m_hWnd)) m_child.DestroyWindow();
    if (::IsWindow(m_wnd.m_hWnd)) m_wnd.DestroyWindow();
    PxRunUntilIdle();
    AfxDeleteTempObjects();
  }

  // Sends one message to one of the scene's live windows; false when none is left.
  bool SendOne() {
    std::vector<HWND> targets;
    for (HWND hWnd : Windows())
      if (::IsWindow(hWnd)) targets.push_back(hWnd);
    if (targets.empty()) return false;
    HWND hTarget = targets[m_input.ConsumeIntegralInRange<size_t>(0, targets.size() - 1)];
    const MessageParams& params = m_input.PickValueInArray(kMessages);
    WPARAM wParam = static_cast<WPARAM>(Make(params.wParam));
    LPARAM lParam = Make(params.lParam);
    if (m_input.ConsumeBool()) {
      ::SendMessage(hTarget, params.message, wParam, lParam);
    } else if (IsByValue(params.wParam) && IsByValue(params.lParam)) {
      ::PostMessage(hTarget, params.message, wParam, lParam);
      PxRunUntilIdle();
    }
    return true;
  }

 private:
  std::vector<CWnd*> Children() {
    return {&m_skinCtl, &m_skinLabel, &m_skinEdit, &m_list, &m_tree, &m_tabs, &m_treeCombo};
  }
  std::vector<HWND> Windows() {
    std::vector<HWND> windows = {m_wnd.m_hWnd, m_child.m_hWnd, m_hFrame, m_hSkinFrame};
    for (CWnd* pChild : Children()) windows.push_back(pChild->m_hWnd);
    if (HWND hFrame = m_hFrame; hFrame && ::IsWindow(hFrame)) windows.push_back(::GetWindow(hFrame, GW_CHILD));
    return windows;
  }
  static bool IsByValue(Param param) {
    return param == Param::Value || param == Param::Window || param == Param::Handle || param == Param::Zero;
  }

  uintptr_t AnyWindow() {
    std::vector<HWND> windows = Windows();
    windows.push_back(m_hWndGone);
    switch (m_input.ConsumeIntegralInRange(0, 3)) {
      case 0: return 0;
      case 1: return m_input.ConsumeIntegral<uintptr_t>();
      default: return reinterpret_cast<uintptr_t>(windows[m_input.ConsumeIntegralInRange<size_t>(0, windows.size() - 1)]);
    }
  }
  uintptr_t AnyHandle() {
    const uintptr_t handles[] = {0, reinterpret_cast<uintptr_t>(m_hDC), reinterpret_cast<uintptr_t>(m_hRgn),
                                 reinterpret_cast<uintptr_t>(::GetStockObject(BLACK_BRUSH)),
                                 reinterpret_cast<uintptr_t>(m_hWndGone), m_input.ConsumeIntegral<uintptr_t>()};
    return m_input.PickValueInArray(handles);
  }
  template <typename T>
  T* Fill(T* pRecord) {
    std::vector<uint8_t> bytes = m_input.ConsumeBytes<uint8_t>(sizeof(T));
    bytes.resize(sizeof(T));
    std::memcpy(static_cast<void*>(pRecord), bytes.data(), sizeof(T));
    return pRecord;
  }

  LPARAM Make(Param param) {
    Records& r = m_records;
    switch (param) {
      case Param::Value: return m_input.ConsumeIntegral<LPARAM>();
      case Param::Window: return static_cast<LPARAM>(AnyWindow());
      case Param::Handle: return static_cast<LPARAM>(AnyHandle());
      case Param::Zero: return 0;
      case Param::CreateStruct:
        Fill(&r.create);
        r.context = CCreateContext();
        if (m_input.ConsumeBool()) r.context.m_pNewViewClass = RUNTIME_CLASS(CFuzzView);
        r.create.lpCreateParams = m_input.ConsumeBool() ? &r.context : nullptr;
        r.create.hInstance = nullptr;
        r.create.hMenu = reinterpret_cast<HMENU>(AnyHandle());
        r.create.hwndParent = reinterpret_cast<HWND>(AnyWindow());
        r.text = m_input.ConsumeRandomLengthString(40);
        r.create.lpszName = m_input.ConsumeBool() ? r.text.c_str() : nullptr;
        r.create.lpszClass = "Static";
        return reinterpret_cast<LPARAM>(&r.create);
      case Param::DrawItem:
        Fill(&r.drawItem);
        r.drawItem.hwndItem = reinterpret_cast<HWND>(AnyWindow());
        r.drawItem.hDC = reinterpret_cast<HDC>(AnyHandle());
        return reinterpret_cast<LPARAM>(&r.drawItem);
      case Param::MeasureItem: return reinterpret_cast<LPARAM>(Fill(&r.measureItem));
      case Param::ItemHeader: return reinterpret_cast<LPARAM>(Fill(&r.itemHeader));
      case Param::WindowPos:
        Fill(&r.windowPos);
        r.windowPos.hwnd = reinterpret_cast<HWND>(AnyWindow());
        r.windowPos.hwndInsertAfter = reinterpret_cast<HWND>(AnyWindow());
        return reinterpret_cast<LPARAM>(&r.windowPos);
      case Param::MinMaxInfo: return reinterpret_cast<LPARAM>(Fill(&r.minMaxInfo));
      case Param::NcCalcSize:
        Fill(&r.ncCalcSize);
        Fill(&r.ncWindowPos);
        r.ncWindowPos.hwnd = reinterpret_cast<HWND>(AnyWindow());
        r.ncWindowPos.hwndInsertAfter = reinterpret_cast<HWND>(AnyWindow());
        r.ncCalcSize.lppos = &r.ncWindowPos;
        return reinterpret_cast<LPARAM>(&r.ncCalcSize);
      case Param::StyleStruct: return reinterpret_cast<LPARAM>(Fill(&r.style));
      case Param::Notify: {
        Fill(&r.notify);
        NMHDR header;
        std::memcpy(&header, r.notify, sizeof header);
        header.hwndFrom = reinterpret_cast<HWND>(AnyWindow());
        // A deletion notice is the control's own word that an item and the data it names are
        // gone, and the handlers free that data: no one else sends one.
        if (header.code == LVN_DELETEITEM || header.code == LVN_DELETEALLITEMS || header.code == TVN_DELETEITEM)
          header.code = NM_CLICK;
        std::memcpy(r.notify, &header, sizeof header);
        return reinterpret_cast<LPARAM>(r.notify);
      }
      case Param::Msg:
        if (m_input.ConsumeBool()) return 0;
        Fill(&r.msg);
        r.msg.hwnd = reinterpret_cast<HWND>(AnyWindow());
        return reinterpret_cast<LPARAM>(&r.msg);
      case Param::Text:
        r.text = m_input.ConsumeRandomLengthString(200);
        return reinterpret_cast<LPARAM>(r.text.c_str());
      case Param::TextSize: return m_input.ConsumeIntegralInRange<LPARAM>(0, sizeof r.textBuffer);
      case Param::TextBuffer: return reinterpret_cast<LPARAM>(r.textBuffer);
    }
    return 0;
  }

  FuzzedDataProvider& m_input;
  CEveryMessageWnd m_wnd;
  CReflectingChild m_child;
  CDibCtrl m_skinCtl;
  CDibStatic m_skinLabel;
  CDibEdit m_skinEdit;
  std::vector<std::unique_ptr<CUObject>> m_objects;  // what the list and the tree show
  CDibListCtrl m_list;
  CDibTreeCtrl m_tree;
  CXTabCtrl m_tabs;
  CTreeComboBox m_treeCombo;
  HWND m_hFrame = nullptr;
  HWND m_hSkinFrame = nullptr;
  HDC m_hDC = nullptr;
  HRGN m_hRgn = nullptr;
  HWND m_hWndGone = nullptr;
  Records m_records = {};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  if (!PxTestBeginSession(200, 150, input.ConsumeBool() ? 8 : 32)) return 0;
  {
    Scene scene(input);
    for (int i = 0; i < 64 && input.remaining_bytes() > 0; ++i)
      if (!scene.SendOne()) break;
  }
  PxTestEndSession();
  return 0;
}
