// CDibFrameWnd: a single-document frame that realizes the shared palette (or another one)
// when activated and again when another window changes the system palette. Made by
// document templates through dynamic creation ("CDibFrameWnd").
#pragma once

#include "platform/framework/afxwin.h"
#include "skin/dib_wnd.h"

class CDibFrameWnd : public CFrameWnd, public CDibWnd {
  DECLARE_DYNCREATE(CDibFrameWnd)
 public:
  CWnd* GetWnd() override { return this; }

  // Stores the palette (null: none), realizes it at once and returns the previous one.
  CPalette* SetPalette(CPalette* pPalette);
  BOOL OnQueryNewPalette();
  void OnPaletteChanged(CWnd* pChanger);

  CPalette* m_pPalette;  // not owned; initially the shared palette

 protected:
  CDibFrameWnd();
  ~CDibFrameWnd() override = default;

  DECLARE_MESSAGE_MAP()
};
