// The framework's window half in one include: command targets and message maps, windows and
// their device contexts, command UI, the application and its threads, dialogs, control
// objects, frames and views, extension modules.
#pragma once

#include "platform/framework/afx.h"
#include "platform/framework/app/win_app.h"
#include "platform/framework/app/win_thread.h"
#include "platform/framework/controls/edit.h"
#include "platform/framework/dialog/dialog.h"
#include "platform/framework/docview/create_context.h"
#include "platform/framework/docview/doc_template.h"
#include "platform/framework/docview/document.h"
#include "platform/framework/docview/frame_wnd.h"
#include "platform/framework/docview/mdi_frame_wnd.h"
#include "platform/framework/docview/view.h"
#include "platform/framework/module/dll_entry.h"
#include "platform/framework/module/extension_module.h"
#include "platform/framework/window/cmd_target.h"
#include "platform/framework/window/cmd_ui.h"
#include "platform/framework/window/message_map.h"
#include "platform/framework/window/scroll_bar.h"
#include "platform/framework/window/window_class.h"
#include "platform/framework/window/window_dc.h"
#include "platform/framework/window/wnd.h"
#include "platform/resources/resources.h"
