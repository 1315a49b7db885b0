// A memory device context, compatible with the screen or a given DC, with one bitmap selected
// for the lifetime of the object; the previous bitmap is put back and the DC deleted after.
#pragma once

#include "platform/graphics/gdi.h"

namespace dib {

class SelectedBitmapDC {
 public:
  explicit SelectedBitmapDC(HGDIOBJ hBitmap, HDC hdcCompatible = nullptr)
      : m_hdc(CreateCompatibleDC(hdcCompatible)) {
    if (m_hdc && hBitmap) m_hOld = SelectObject(m_hdc, hBitmap);
  }
  ~SelectedBitmapDC() {
    Deselect();
    if (m_hdc) DeleteDC(m_hdc);
  }
  SelectedBitmapDC(const SelectedBitmapDC&) = delete;
  SelectedBitmapDC& operator=(const SelectedBitmapDC&) = delete;

  // True while the bitmap is selected.
  explicit operator bool() const { return m_hOld != nullptr; }
  HDC hdc() const { return m_hdc; }

  // Puts the previous bitmap back early; the DC stays usable.
  void Deselect() {
    if (m_hOld) SelectObject(m_hdc, m_hOld);
    m_hOld = nullptr;
  }

 private:
  HDC m_hdc;
  HGDIOBJ m_hOld = nullptr;
};

}  // namespace dib
