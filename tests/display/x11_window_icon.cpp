/*
 * Asks an X server for the _NET_WM_ICON property of the root window's children, one after another,
 * until one yields data, and returns its items as 32-bit values. The connection is opened and
 * closed within the call, and what Xlib allocates is freed on the way.
 */
#include "x11_window_icon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

std::vector<uint32_t> X11WindowIcon(const std::string& displayName) {
  std::vector<uint32_t> icon;
  Display* display = XOpenDisplay(displayName.c_str());
  if (!display) return icon;
  Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int nChildren = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &nChildren)) {
    for (unsigned int i = 0; i < nChildren && icon.empty(); ++i) {
      Atom type = 0;
      int format = 0;
      unsigned long nItems = 0, nAfter = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display, children[i], netWmIcon, 0, 1 << 16, False, XA_CARDINAL, &type, &format, &nItems,
                             &nAfter, &data) == Success && data) {
        // Xlib hands format-32 items out as longs, sign-extended: keep their 32 bits.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        // A property of another format adds nothing, so icon stays empty and the outer loop goes
        // on to the next window.
        for (unsigned long n = 0; format == 32 && n < nItems; ++n) icon.push_back(static_cast<uint32_t>(items[n]));
        XFree(data);
      }
    }
    if (children) XFree(children);
  }
  XCloseDisplay(display);
  return icon;
}
