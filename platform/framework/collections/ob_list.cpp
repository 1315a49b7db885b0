/*
 * Supplies the runtime class data that CObList declares; links are in TypedList.
 */
#include "platform/framework/collections/ob_list.h"

IMPLEMENT_DYNAMIC(CObList, CObject)
