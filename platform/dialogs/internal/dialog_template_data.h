// A dialog template read into plain values: the dialog's styles, rectangle (dialog units),
// class, caption and font, and its items in template order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace px {

struct TemplateName {
  bool bPresent = false;
  bool bOrdinal = false;
  WORD ordinal = 0;
  std::string name;
};

struct DialogItemData {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  TemplateName windowClass;
  TemplateName text;
  std::vector<BYTE> creationData;
};

struct DialogTemplateData {
  bool bExtended = false;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  TemplateName menu;
  TemplateName windowClass;
  std::string caption;
  bool bFont = false;
  WORD pointSize = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charset = 0;
  std::string face;
  std::vector<DialogItemData> items;
};

// nullopt for a damaged template; never reads past cbTemplate bytes.
std::optional<DialogTemplateData> ReadDialogTemplate(const void* pTemplate, size_t cbTemplate);

// Makes the dialog a template describes (see CreateDialogIndirectParamA).
typedef INT_PTR(CALLBACK* DialogTemplateProc)(HWND, UINT, WPARAM, LPARAM);
HWND CreateDialogFromData(HINSTANCE hInst, const DialogTemplateData& d, HWND hwndParent, DialogTemplateProc lpDialogFunc,
                          LPARAM initParam);

}  // namespace px
