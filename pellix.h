// Everything an application of the library includes: one header for all of it, with the
// platform it is written against (framework classes, graphics, windows, resources).
#pragma once

// The platform.
#include "platform/framework/afx.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/system_metrics.h"
#include "platform/resources/module.h"
#include "platform/resources/png_writer.h"
#include "platform/resources/resources.h"
#include "platform/display/display_select.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/message_box.h"
#include "platform/services/clipboard.h"
#include "platform/services/guid.h"
#include "platform/services/registered_messages.h"
#include "platform/services/shell.h"
#include "platform/services/sound.h"
#include "platform/windows/user.h"

// The foundation classes.
#include "support/u_buffer.h"
#include "support/u_file.h"
#include "support/u_flag.h"
#include "support/u_node.h"
#include "support/u_ob_array.h"
#include "support/u_ob_list.h"
#include "support/u_object.h"
#include "support/u_string.h"

// The library.
#include "anim/film.h"
#include "anim/film_info.h"
#include "anim/frame.h"
#include "anim/frame_sequence.h"
#include "anim/seq_object.h"
#include "app/key_helpers.h"
#include "app/path_helpers.h"
#include "bitmap/dib.h"
