// The whole window-system interface in one include.
#pragma once

#include "platform/graphics/system_metrics.h"

#include "platform/windows/caret.h"
#include "platform/windows/clock.h"
#include "platform/windows/cursor.h"
#include "platform/windows/display.h"
#include "platform/windows/focus.h"
#include "platform/windows/hook.h"
#include "platform/windows/icon.h"
#include "platform/windows/input.h"
#include "platform/windows/key_state.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/modal_loop.h"
#include "platform/windows/paint.h"
#include "platform/windows/scroll_info.h"
#include "platform/windows/styles.h"
#include "platform/windows/timer.h"
#include "platform/windows/virtual_keys.h"
#include "platform/windows/window.h"
