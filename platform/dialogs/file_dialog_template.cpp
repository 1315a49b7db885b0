/*
 * Builds a dialog template in memory from a constant table of controls. The header and font come
 * first, then one record for each table row, all gathered as 16-bit words and copied into DWORD
 * storage at the end. The fields carry no tags, so the order and width of the writes are the
 * format itself.
 */
#include "platform/dialogs/file_dialog_template.h"

#include <cstring>

#include "platform/controls/controls.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/windows/styles.h"

namespace px::dialogs {
namespace {

// Class atoms of DIALOG item templates.
constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082, kListBox = 0x0083, kComboBox = 0x0085;

struct Item {
  WORD atom;
  const char* pszText;
  int id;
  short x, y, cx, cy;
  DWORD style;
};

class TemplateWriter {
 public:
  void Word(WORD w) { m_words.push_back(w); }
  void Dword(DWORD d) {
    // The low half goes first, as a little-endian DWORD lies in memory.
    Word(static_cast<WORD>(d & 0xFFFF));
    Word(static_cast<WORD>(d >> 16));
  }
  void Text(const char* psz) {  // the captions here are ASCII
    for (; *psz; ++psz) Word(static_cast<unsigned char>(*psz));
    Word(0);
  }
  void AlignDword() {
    // Counting words from the start is enough, because Finish returns storage that itself begins
    // on a DWORD boundary.
    if (m_words.size() % 2) Word(0);
  }
  std::vector<DWORD> Finish() {
    // Without the padding an odd count would lose its last word: 7 words would give 3 DWORDs
    // instead of 4.
    AlignDword();
    std::vector<DWORD> out(m_words.size() / 2);
    std::memcpy(out.data(), m_words.data(), out.size() * sizeof(DWORD));
    return out;
  }

 private:
  std::vector<WORD> m_words;
};

constexpr DWORD kList = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kCombo = WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS;

// Row order matters: it sets the tab order, and a label's mnemonic leads to the next control that
// can take the focus.
const Item kItems[] = {
    {kStatic, "File &name:", stc3, 6, 6, 90, 9, SS_LEFT},
    {kEdit, "", edt1, 6, 16, 90, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {kListBox, "", lst1, 6, 32, 90, 68, kList},
    {kStatic, "&Folders:", -1, 110, 6, 96, 9, SS_LEFT},
    {kStatic, "", stc1, 110, 18, 96, 9, SS_LEFT | SS_NOPREFIX},
    {kListBox, "", lst2, 110, 32, 96, 68, kList | LBS_OWNERDRAWFIXED},
    {kStatic, "List files of &type:", stc2, 6, 104, 90, 9, SS_LEFT},
    {kComboBox, "", cmb1, 6, 114, 90, 60, kCombo},
    {kStatic, "Dri&ves:", stc4, 110, 104, 96, 9, SS_LEFT},
    {kComboBox, "", cmb2, 110, 114, 96, 60, kCombo},
    {kButton, "OK", IDOK, 214, 6, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {kButton, "Cancel", IDCANCEL, 214, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {kButton, "&Help", psh15, 214, 46, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {kButton, "&Read only", chx1, 214, 68, 50, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
    {kButton, "Net&work...", psh14, 214, 114, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

std::vector<DWORD> DefaultFileDialogTemplate(const char* pszCaption) {
  TemplateWriter w;
  w.Dword(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  w.Dword(0);
  w.Word(static_cast<WORD>(std::size(kItems)));
  for (short v : {short{20}, short{20}, short{270}, short{134}}) w.Word(static_cast<WORD>(v));
  w.Word(0);  // no menu
  w.Word(0);  // the dialog class
  w.Text(pszCaption);
  // Point size and face must be present because the style has DS_SETFONT.
  w.Word(8);
  w.Text("MS Sans Serif");
  for (const Item& item : kItems) {
    // Captions differ in length, so each item has to be brought back to a DWORD boundary.
    w.AlignDword();
    w.Dword(WS_CHILD | WS_VISIBLE | item.style);
    w.Dword(0);
    for (short v : {item.x, item.y, item.cx, item.cy}) w.Word(static_cast<WORD>(v));
    w.Word(static_cast<WORD>(item.id));
    // 0xFFFF says that a class atom follows instead of a class name.
    w.Word(0xFFFF);
    w.Word(item.atom);
    w.Text(item.pszText);
    w.Word(0);  // no creation data
  }
  return w.Finish();
}

}  // namespace px::dialogs
