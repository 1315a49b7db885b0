/*
 * Supplies the runtime class data that CStringArray declares; storage is in TypedArray.
 */
#include "platform/framework/collections/string_array.h"

IMPLEMENT_DYNAMIC(CStringArray, CObject)
