#include "platform/tools/rc/menu_template.h"

#include "platform/tools/rc/binary_writer.h"

namespace rc {
namespace {

void EncodeItems(const std::vector<MenuItem>& items, BinaryWriter* w) {
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    uint16_t flags = item.flags;
    if (i + 1 == items.size()) flags |= kMfEnd;
    if (item.popup) {
      w->Word(flags | kMfPopup);
      w->Utf16z(item.text);
      EncodeItems(item.children, w);
    } else {
      w->Word(flags);
      w->Word(item.id);
      w->Utf16z(item.text);
    }
  }
}

}  // namespace

std::vector<uint8_t> EncodeMenu(const std::vector<MenuItem>& items) {
  BinaryWriter w;
  w.Word(0);  // version
  w.Word(0);  // offset of the items after the header
  EncodeItems(items, &w);
  return w.Take();
}

}  // namespace rc
