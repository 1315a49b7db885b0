/*
 * Serialises a parsed dialog in one pass through BinaryWriter: header, optional font fields, then
 * the controls. The extended flag switches field order and width in both header and items.
 */
#include "platform/tools/rc/dialog_template.h"

namespace rc {

std::vector<uint8_t> DialogTemplate::Encode() const {
  BinaryWriter w;
  // The style bit, not the typeface, decides whether font fields are written, because a reader of
  // the template goes by the same bit.
  const bool hasFont = (style & kDsSetFont) != 0;
  if (extended) {
    w.Word(1);       // dlgVer
    w.Word(0xFFFF);  // signature
    w.Dword(helpId);
    w.Dword(exStyle);
    w.Dword(style);
  } else {
    w.Dword(style);
    w.Dword(exStyle);
  }
  // The count has 16 bits; ParseDialog refuses more than 65535 controls.
  w.Word(static_cast<uint16_t>(controls.size()));
  w.Word(static_cast<uint16_t>(x));
  w.Word(static_cast<uint16_t>(y));
  w.Word(static_cast<uint16_t>(cx));
  w.Word(static_cast<uint16_t>(cy));
  w.NameOrOrdinal(menu);
  w.NameOrOrdinal(windowClass);
  w.Utf16z(caption);
  if (hasFont) {
    w.Word(pointSize);
    if (extended) {
      w.Word(weight);
      w.Byte(italic);
      w.Byte(charset);
    }
    w.Utf16z(typeface);
  }
  for (const DialogControl& c : controls) {
    // The strings before an item can end on any even offset: after 26 bytes, two zero bytes are
    // added.
    w.AlignDword();
    if (extended) {
      w.Dword(c.helpId);
      w.Dword(c.exStyle);
      w.Dword(c.style);
    } else {
      w.Dword(c.style);
      w.Dword(c.exStyle);
    }
    w.Word(static_cast<uint16_t>(c.x));
    w.Word(static_cast<uint16_t>(c.y));
    w.Word(static_cast<uint16_t>(c.cx));
    w.Word(static_cast<uint16_t>(c.cy));
    if (extended)
      w.Dword(c.id);
    else
      w.Word(static_cast<uint16_t>(c.id));
    w.NameOrOrdinal(c.windowClass);
    w.NameOrOrdinal(c.text);
    w.Word(0);  // no creation data
  }
  return w.Take();
}

}  // namespace rc
