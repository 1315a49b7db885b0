/*
 * Decodes a binary dialog template, in the old or the extended form, into a DialogTemplateData.
 * One TemplateReader walks the bytes front to back, so the order of the reads is the format
 * itself, and unused fields must still be consumed. Read failures are tested after the header and
 * in each item, and one failure discards the whole result.
 */
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/internal/dialog_template_data.h"
#include "platform/windows/internal/template_reader.h"

namespace px {
namespace {

TemplateName ReadName(TemplateReader& r) {
  TemplateReader::NameOrOrdinal n = r.ReadNameOrOrdinal();
  return TemplateName{n.bPresent, n.bOrdinal, n.ordinal, std::move(n.name)};
}

// Coordinates are signed but read as unsigned words: 0xFFFF becomes -1.
short Short(TemplateReader& r) { return static_cast<short>(r.Word()); }

}  // namespace

std::optional<DialogTemplateData> ReadDialogTemplate(const void* pTemplate, size_t cbTemplate) {
  TemplateReader r(pTemplate, cbTemplate);
  DialogTemplateData d;
  WORD first = r.Word();
  WORD second = r.Word();
  d.bExtended = first == 1 && second == 0xFFFF;
  if (d.bExtended) {
    r.Dword();  // help id
    d.exStyle = r.Dword();
    d.style = r.Dword();
  } else {
    // The two words are halves of one style, low half first: 0x0044 and 0x90C8 give 0x90C80044.
    d.style = first | (static_cast<DWORD>(second) << 16);
    d.exStyle = r.Dword();
  }
  WORD count = r.Word();
  d.x = Short(r);
  d.y = Short(r);
  d.cx = Short(r);
  d.cy = Short(r);
  d.menu = ReadName(r);
  d.windowClass = ReadName(r);
  d.caption = r.Utf16z();
  if (d.style & DS_SETFONT) {
    d.bFont = true;
    d.pointSize = r.Word();
    if (d.bExtended) {
      d.weight = r.Word();
      d.italic = r.Byte();
      d.charset = r.Byte();
    }
    d.face = r.Utf16z();
  }
  if (!r.Ok()) return std::nullopt;
  for (WORD i = 0; i < count; ++i) {
    r.AlignDword();
    DialogItemData item;
    if (d.bExtended) {
      r.Dword();  // help id
      item.exStyle = r.Dword();
      item.style = r.Dword();
    } else {
      item.style = r.Dword();
      item.exStyle = r.Dword();
    }
    item.x = Short(r);
    item.y = Short(r);
    item.cx = Short(r);
    item.cy = Short(r);
    item.id = d.bExtended ? r.Dword() : r.Word();
    item.windowClass = ReadName(r);
    item.text = ReadName(r);
    WORD cbExtra = r.Word();
    // The size word of creation data counts itself in the old form, not in the extended one.
    size_t cbData = d.bExtended ? cbExtra : cbExtra >= 2 ? cbExtra - 2u : 0u;
    // In the old form a size word of 6 means 4 bytes, and 0 or 1 means none. The Ok() test ends
    // the loop early on truncated data.
    for (size_t b = 0; b < cbData && r.Ok(); ++b) item.creationData.push_back(r.Byte());
    if (!r.Ok() || !item.windowClass.bPresent) return std::nullopt;
    d.items.push_back(std::move(item));
  }
  return d;
}

}  // namespace px
