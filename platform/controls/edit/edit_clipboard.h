// The edit's text on the clipboard (CF_TEXT).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

namespace px::controls {

// Puts text on the clipboard for hwndOwner; false when the clipboard could not be opened.
bool CopyTextToClipboard(HWND hwndOwner, std::string_view text);
// The clipboard's text, if it holds any.
std::optional<std::string> TextFromClipboard(HWND hwndOwner);

}  // namespace px::controls
