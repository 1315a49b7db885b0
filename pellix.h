// Everything an application of the library includes: one header for all of it.
#pragma once

#include "support/u_buffer.h"
#include "support/u_file.h"
#include "support/u_flag.h"
#include "support/u_node.h"
#include "support/u_ob_array.h"
#include "support/u_ob_list.h"
#include "support/u_object.h"
#include "support/u_string.h"

#include "app/key_helpers.h"
#include "app/path_helpers.h"
