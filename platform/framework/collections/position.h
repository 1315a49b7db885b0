// POSITION: where an element sits in a list or map, for walking it (GetHeadPosition,
// GetNext ...). Null means no element; a position is valid until its element is removed.
#pragma once

struct __POSITION {};
typedef __POSITION* POSITION;
