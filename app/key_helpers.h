// Asking whether a key is held down.
#pragma once

// 1 when the key (a virtual-key code) is down as of the message being processed, else 0;
// its toggle state plays no part.
int IsPressed(int nVirtKey);
