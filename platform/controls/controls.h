// The standard controls: "Button", "Static", "Edit", "ListBox", "ComboBox" (with its
// "ComboLBox" drop-down list) and "ScrollBar", registered as window classes when this library
// is loaded, so that CreateWindowEx(0, "EDIT", ...) just works.
#pragma once

#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/dialog_codes.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/controls/scroll_bar_control.h"
#include "platform/controls/static_control.h"

// Registers the classes that are not registered yet; TRUE when all of them are there.
// Loading the library calls it; calling it again does no harm.
BOOL PxRegisterStandardControls();
