/*
 * Flattens a tree of menu items into the two template layouts, depth first, so that a pop-up is
 * directly followed by its children. No level stores a count: the end mark on its last item is
 * what sends a reader back to the level above.
 */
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
      // A pop-up has no id word in this layout; its text follows the flags at once.
      w->Word(flags | kMfPopup);
      w->Utf16z(item.text);
      EncodeItems(item.children, w);
    } else {
      w->Word(flags);
      w->Word(static_cast<uint16_t>(item.id));
      w->Utf16z(item.text);
    }
  }
}

void EncodeItemsEx(const std::vector<MenuItem>& items, BinaryWriter* w) {
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    w->AlignDword();
    w->Dword(item.type);
    w->Dword(item.state);
    w->Dword(item.id);
    // 0x80 marks the last item of the level and 0x01 a pop-up, so a pop-up in last place gets
    // 0x81.
    w->Word(static_cast<uint16_t>((i + 1 == items.size() ? 0x80 : 0) | (item.popup ? 0x01 : 0)));
    w->Utf16z(item.text);
    if (item.popup) {
      // The text can end off a DWORD bound, and the help id must start on one.
      w->AlignDword();
      w->Dword(item.helpId);
      EncodeItemsEx(item.children, w);
    }
  }
}

}  // namespace

std::vector<uint8_t> EncodeMenuEx(const std::vector<MenuItem>& items) {
  BinaryWriter w;
  w.Word(1);  // version
  w.Word(4);  // the items start 4 bytes after this field
  w.Dword(0);  // help id of the menu
  EncodeItemsEx(items, &w);
  return w.Take();
}

std::vector<uint8_t> EncodeMenu(const std::vector<MenuItem>& items) {
  BinaryWriter w;
  w.Word(0);  // version
  w.Word(0);  // offset of the items after the header
  EncodeItems(items, &w);
  return w.Take();
}

}  // namespace rc
