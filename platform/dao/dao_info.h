// The descriptions GetTableDefInfo, GetFieldInfo and GetIndexInfo fill in, and that
// CreateField / CreateIndex take.
#pragma once

#include <vector>

#include "platform/dao/dao_constants.h"
#include "platform/framework/afx_string.h"
#include "platform/framework/ole_date_time.h"

struct CDaoFieldInfo {
  CString m_strName;
  short m_nType = 0;   // dbText ...
  long m_lSize = 0;    // bytes; characters for text
  long m_lAttributes = 0;
  short m_nOrdinalPosition = 0;
  BOOL m_bRequired = FALSE;
  BOOL m_bAllowZeroLength = TRUE;
  long m_lCollatingOrder = 0;
  CString m_strForeignName;
  CString m_strSourceField;
  CString m_strSourceTable;
  CString m_strValidationRule;
  CString m_strValidationText;
  CString m_strDefaultValue;
};

struct CDaoIndexFieldInfo {
  CString m_strName;
  BOOL m_bDescending = FALSE;
};

struct CDaoIndexInfo {
  CString m_strName;
  CDaoIndexFieldInfo* m_pFieldInfos = nullptr;  // m_nFields entries; GetIndexInfo points it at m_fieldInfos
  short m_nFields = 0;
  BOOL m_bPrimary = FALSE;
  BOOL m_bUnique = FALSE;
  BOOL m_bClustered = FALSE;
  BOOL m_bIgnoreNulls = FALSE;
  BOOL m_bRequired = FALSE;
  BOOL m_bForeign = FALSE;
  long m_lDistinctCount = 0;

  // The storage GetIndexInfo fills.
  std::vector<CDaoIndexFieldInfo> m_fieldInfos;
};

struct CDaoTableDefInfo {
  CString m_strName;
  BOOL m_bUpdatable = TRUE;
  long m_lAttributes = 0;
  COleDateTime m_dateCreated;
  COleDateTime m_dateLastUpdated;
  CString m_strSrcTableName;
  CString m_strConnect;
  CString m_strValidationRule;
  CString m_strValidationText;
  long m_lRecordCount = 0;
};
