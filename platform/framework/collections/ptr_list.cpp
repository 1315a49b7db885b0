/*
 * Supplies the runtime class data that CPtrList declares; links are in TypedList.
 */
#include "platform/framework/collections/ptr_list.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
