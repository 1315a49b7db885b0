// The desktop's services for applications: sounds from resources, mail links and unique
// numbers.
#pragma once

#include "platform/framework/afxwin.h"

// Stops the sound that plays, then (for a non-null name) plays the module's WAVE resource
// of that name with the caller's SND_ flags (SND_ASYNC, SND_LOOP, ...).
void PlayWave(HINSTANCE hInstance, const char* pszSound, int nFlags);
// Opens "mailto:<address>" with the desktop's opener, as one argument, never through a
// shell. The result is not checked.
void MailTo(CWnd* pWnd, const char* pszAddress);
// The first 32-bit field of a new random GUID; 0 when none could be made.
unsigned long CreateUID();
