// WM_PALETTECHANGED to every top-level window when a realization changed the 8-bit screen's
// system palette.
#pragma once

namespace px {

void InstallPaletteBroadcast();

}  // namespace px
