// The data-access classes in one include: workspaces, databases, table definitions,
// recordsets and their exceptions.
#pragma once

#include "platform/dao/dao_constants.h"
#include "platform/dao/dao_database.h"
#include "platform/dao/dao_exception.h"
#include "platform/dao/dao_info.h"
#include "platform/dao/dao_recordset.h"
#include "platform/dao/dao_tabledef.h"
#include "platform/dao/dao_workspace.h"
