// Numbers of the data-access interface: recordset kinds and options, field types and
// attributes, edit modes, execute options, info levels and the engine's error numbers.
#pragma once

// Recordset kinds.
#define dbOpenTable 1
#define dbOpenDynaset 2
#define dbOpenSnapshot 4

// Recordset and Execute options.
#define dbAppendOnly 0x8
#define dbForwardOnly 0x100
#define dbReadOnly 0x4
#define dbDenyWrite 0x1
#define dbFailOnError 0x80

// Field types.
#define dbBoolean 1
#define dbByte 2
#define dbInteger 3
#define dbLong 4
#define dbCurrency 5
#define dbSingle 6
#define dbDouble 7
#define dbDate 8
#define dbText 10
#define dbLongBinary 11
#define dbMemo 12

// Field attributes.
#define dbFixedField 0x1
#define dbVariableField 0x2
#define dbAutoIncrField 0x10
#define dbUpdatableField 0x20

// Edit modes.
#define dbEditNone 0
#define dbEditInProgress 1
#define dbEditAdd 2

// How much GetFieldInfo / GetIndexInfo / GetTableDefInfo fill in.
#define AFX_DAO_PRIMARY_INFO 0x00000001
#define AFX_DAO_SECONDARY_INFO 0x00000002
#define AFX_DAO_ALL_INFO 0x00000004

// m_nAfxDaoError values: failures of the framework's own, beside the engine's errors.
#define NO_AFX_DAO_ERROR 0
#define AFX_DAO_ERROR_MIN 2000
#define AFX_DAO_ERROR_ENGINE_INITIALIZATION 2000
#define AFX_DAO_ERROR_DFX_BIND 2001
#define AFX_DAO_ERROR_OBJECT_NOT_OPEN 2002

// The engine's error numbers (m_lErrorCode).
#define DAOERR_INVALID_ARGUMENT 3001
#define DAOERR_RESERVED 3000
#define DAOERR_TABLE_EXISTS 3010
#define DAOERR_NO_CURRENT_RECORD 3021
#define DAOERR_DUPLICATE_KEY 3022
#define DAOERR_FILE_NOT_FOUND 3024
#define DAOERR_READ_ONLY 3027
#define DAOERR_INVALID_PASSWORD 3031
#define DAOERR_FILE_IN_USE 3045
#define DAOERR_CANNOT_OPEN 3049
#define DAOERR_TOO_FEW_PARAMETERS 3061
#define DAOERR_QUERY_SYNTAX 3075
#define DAOERR_EXPRESSION_SYNTAX 3077
#define DAOERR_TABLE_NOT_FOUND 3078
#define DAOERR_INVALID_SQL 3129
#define DAOERR_FIELD_TOO_SMALL 3163
#define DAOERR_RECORD_DELETED 3167
#define DAOERR_FIELD_EXISTS 3191
#define DAOERR_LOCKED 3218
#define DAOERR_INVALID_OPERATION 3219
#define DAOERR_NOT_SUPPORTED 3251
#define DAOERR_ITEM_NOT_FOUND 3265
#define DAOERR_NO_EDIT 3020
#define DAOERR_NULL_NOT_ALLOWED 3314
#define DAOERR_VALIDATION 3317
#define DAOERR_UNRECOGNIZED_FORMAT 3343
#define DAOERR_OPENED_EXCLUSIVELY 3356
#define DAOERR_OBJECT_CLOSED 3420
#define DAOERR_TYPE_CONVERSION 3421
#define DAOERR_DISK_FULL 3026
#define DAOERR_DISK_IO 3043
#define DAOERR_OUT_OF_MEMORY 3035
#define DAOERR_NO_INDEX 3015
#define DAOERR_NO_CURRENT_INDEX 3019
#define DAOERR_NO_TRANSACTION 3034
#define DAOERR_SELECT_EXECUTE 3065
#define DAOERR_INVALID_BOOKMARK 3159
#define DAOERR_DATABASE_EXISTS 3204
#define DAOERR_SHARED_PASSWORD 3621
