// A memory DC with one bitmap selected for the length of a scope.
#pragma once

#include "platform/graphics/gdi.h"

namespace px {

class SelectedDC {
 public:
  explicit SelectedDC(HBITMAP hbm) : m_hdc(CreateCompatibleDC(nullptr)) {
    if (m_hdc != nullptr && hbm != nullptr) m_hOld = SelectObject(m_hdc, hbm);
  }
  ~SelectedDC() {
    if (m_hdc == nullptr) return;
    if (m_hOld != nullptr) SelectObject(m_hdc, m_hOld);
    DeleteDC(m_hdc);
  }
  SelectedDC(const SelectedDC&) = delete;
  SelectedDC& operator=(const SelectedDC&) = delete;

  // False when the DC could not be made or the bitmap not selected (for example because
  // another DC holds it).
  bool Ok() const { return m_hdc != nullptr && m_hOld != nullptr; }
  HDC Get() const { return m_hdc; }

 private:
  HDC m_hdc;
  HGDIOBJ m_hOld = nullptr;
};

}  // namespace px
