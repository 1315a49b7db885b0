/*
 * Supplies the runtime class data that CPtrArray declares; storage is in TypedArray.
 */
#include "platform/framework/collections/ptr_array.h"

IMPLEMENT_DYNAMIC(CPtrArray, CObject)
