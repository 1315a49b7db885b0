/*
 * Supplies the runtime class data that CByteArray declares; storage is in TypedArray.
 */
#include "platform/framework/collections/byte_array.h"

IMPLEMENT_DYNAMIC(CByteArray, CObject)
