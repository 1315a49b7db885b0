#include "skin/dib_button.h"

#include "platform/controls/button.h"

BEGIN_MESSAGE_MAP(CDibButton, CDibCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

int CDibButton::CreateButton(CPoint ptParent, CWnd* pParent, int nID, HINSTANCE hInstance, int nNormal,
                             int nPressed, int nHover, int nDisabled) {
  CRect rect(ptParent.x, ptParent.y, 0, 0);
  if (!CDibCtrl::Create(WS_CHILD, rect, pParent, nID)) return 0;
  if (!Init(hInstance, nNormal, nPressed, nHover, nDisabled)) return 0;
  ShowWindow(SW_SHOW);
  return 1;
}

int CDibButton::Init(HINSTANCE hInstance, int nNormal, int nPressed, int nHover, int nDisabled) {
  if (!CDibWnd::Init(hInstance, nNormal, 1, 0)) return 0;
  const struct {
    CDib& dib;
    int nID;
  } images[] = {{m_dibPressed, nPressed}, {m_dibHover, nHover}, {m_dibDisabled, nDisabled}};
  for (const auto& image : images) {
    if (image.nID == 0) continue;
    if (!image.dib.Load(hInstance, image.nID)) return 0;
    image.dib.SetPalette(&cm_palette);
  }
  return 1;
}

// What the mouse does, by state (a point is "opaque" on a pixel of the normal image that is
// not the transparent index; a disabled button ignores everything but the button-up's
// release):
//
//   input            | idle (no capture)                     | tracking (holds the capture)
//   -----------------+---------------------------------------+---------------------------------
//   button down      | opaque, enabled: WM_CHILDACTIVATE to  | the same
//                    | the parent, capture, redraw (pressed) |
//   move, opaque     | with a hover image: capture, redraw   | with a hover image: redraw
//   move, elsewhere  | nothing                               | release, redraw (normal)
//   button up        | opaque, enabled: click                | release, redraw; opaque and
//                    |                                       | enabled: click
//
// The image follows from the state when drawn: disabled, else (tracking over an opaque
// pixel) pressed while the left button is down or hover while it is up, else normal.
void CDibButton::OnLButtonDown(UINT, CPoint ptClient) {
  if (!IsValidPoint(ptClient) || !IsWindowEnabled()) return;
  if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_CHILDACTIVATE, 0, 0);
  Capture(1);
}

void CDibButton::OnMouseMove(UINT, CPoint ptClient) {
  if (!IsWindowEnabled()) return;
  if (!IsValidPoint(ptClient))
    Capture(0);
  else if (m_dibHover.GetSafeHandle())
    Capture(1);
}

void CDibButton::OnLButtonUp(UINT, CPoint ptClient) {
  Capture(0);
  if (!IsValidPoint(ptClient) || !IsWindowEnabled()) return;
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(UINT(GetDlgCtrlID()), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CDibButton::Capture(int bOn) {
  const HWND hWndCapture = ::GetCapture();
  if (bOn) {
    if (!hWndCapture) SetCapture();
  } else {
    if (hWndCapture != m_hWnd) return;
    ::ReleaseCapture();
  }
  CClientDC dc(this);
  Draw(&dc, CPoint(0, 0));
}

void CDibButton::Draw(CDC* pDC, CPoint pt) {
  if (!pDC) return;
  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  ScreenToClient(&ptCursor);
  CDib* pImage = &m_dib;
  int nShift = 0;
  if (!IsWindowEnabled()) {
    if (m_dibDisabled.GetSafeHandle()) pImage = &m_dibDisabled;
  } else if (::GetCapture() == m_hWnd && IsValidPoint(ptCursor)) {
    const bool bLeftDown = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0;
    if (bLeftDown && m_dibPressed.GetSafeHandle()) {
      pImage = &m_dibPressed;
      nShift = 1;
    } else if (!bLeftDown && m_dibHover.GetSafeHandle()) {
      pImage = &m_dibHover;
    }
  }
  // The stored images are never drawn into.
  CDib picture(*pImage);
  if (!picture.GetSafeHandle()) return;
  if (!m_strText.IsEmpty()) {
    if (CDC* pMemDC = picture.GetMemDC(pDC)) {
      PreBlt(pMemDC, &picture);
      TextOut(pMemDC, m_ptText.x + nShift, m_ptText.y + nShift, const_cast<char*>(static_cast<const char*>(m_strText)));
      picture.ReleaseMemDC(pMemDC);
    }
  }
  picture.DrawTransparent(pDC, pt, cm_nTransIndex);
}
