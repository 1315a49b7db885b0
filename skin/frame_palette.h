// Palette realization shared by the skinned frames: in the foreground when the frame is
// activated, in the background when another window changed the system palette.
#pragma once

class CPalette;
class CWnd;

namespace skin {

// Realizes pPalette on a client DC of the frame, forced to the background exactly when the
// message being handled is WM_PALETTECHANGED; invalidates the frame (erasing) when entries
// changed. 1 then, 0 without a palette or when nothing changed.
int RealizeFramePalette(CWnd& frame, CPalette* pPalette);
// Whether a palette change by pChanger needs the frame to realize again: not when the frame
// itself or a window inside it made the change.
bool IsPaletteChangeFromOutside(CWnd& frame, CWnd* pChanger);

}  // namespace skin
