// CDao's records and cursor: editing, moving, counting, finding and seeking on an index.
#include <strings.h>

#include "db/dao.h"

namespace {

// Runs one record operation of a held recordset: 1 after it, 0 with none held.
int RunOnRecordset(CDaoRecordset* pRecordset, void (CDaoRecordset::*pOperation)()) {
  // The null test comes before the member call; an exception from the operation itself is not
  // caught and reaches the caller.
  if (!pRecordset) return 0;
  (pRecordset->*pOperation)();
  return 1;
}

}  // namespace

int CDao::Edit() { return RunOnRecordset(m_pRecordset, &CDaoRecordset::Edit); }
int CDao::Add() { return RunOnRecordset(m_pRecordset, &CDaoRecordset::AddNew); }
int CDao::Update() { return RunOnRecordset(m_pRecordset, &CDaoRecordset::Update); }
int CDao::CancelUpdate() { return RunOnRecordset(m_pRecordset, &CDaoRecordset::CancelUpdate); }

int CDao::Delete() {
  if (!m_pRecordset) return 0;
  // The engine keeps the deleted record current until the cursor moves, and its fields can't be
  // read, hence the move that follows.
  m_pRecordset->Delete();
  if (!MoveNext()) MovePrev();
  return 1;
}

void CDao::MoveFirst() {
  if (m_pRecordset) m_pRecordset->MoveFirst();
}

void CDao::MoveLast() {
  if (m_pRecordset) m_pRecordset->MoveLast();
}

int CDao::MoveNext() {
  // Moving on from the end position would raise an engine error. From the last record one call
  // reaches the end and returns 1, the next returns 0.
  if (!m_pRecordset || IsEOF()) return 0;
  m_pRecordset->MoveNext();
  return 1;
}

int CDao::MovePrev() {
  if (!m_pRecordset || IsBOF()) return 0;
  m_pRecordset->MovePrev();
  return 1;
}

int CDao::IsBOF() { return m_pRecordset ? m_pRecordset->IsBOF() : 0; }

int CDao::IsEOF() { return m_pRecordset ? m_pRecordset->IsEOF() : 0; }

int CDao::GetRecordCount() {
  // Both ends hold at once just for an empty recordset; standing past the last record of a filled
  // one sets IsEOF alone.
  if (!m_pRecordset || (IsEOF() && IsBOF())) return 0;
  const long nCount = m_pRecordset->GetRecordCount();
  // At least one record is known to exist here, so a lower engine count is raised: 0 gives 1, 7
  // stays 7.
  return nCount >= 1 ? static_cast<int>(nCount) : 1;
}

int CDao::GetNumberFields() { return m_pRecordset ? m_pRecordset->GetFieldCount() : -1; }

// For all four searches 0 can mean no match or no recordset held.
int CDao::FindFirst(const char* pszCriteria) { return m_pRecordset ? m_pRecordset->FindFirst(pszCriteria) : 0; }
int CDao::FindNext(const char* pszCriteria) { return m_pRecordset ? m_pRecordset->FindNext(pszCriteria) : 0; }
int CDao::FindPrev(const char* pszCriteria) { return m_pRecordset ? m_pRecordset->FindPrev(pszCriteria) : 0; }
int CDao::FindLast(const char* pszCriteria) { return m_pRecordset ? m_pRecordset->FindLast(pszCriteria) : 0; }

void CDao::SetCurrentIndex(const char* pszIndex) {
  if (!m_pRecordset) return;
  const CString strCurrent = m_pRecordset->GetCurrentIndex();
  // A null name compares as "", so it changes nothing when no index is current; "ID" against a
  // current "id" is also left alone.
  if (strcasecmp(strCurrent, pszIndex ? pszIndex : "") != 0) m_pRecordset->SetCurrentIndex(pszIndex);
}

int CDao::SeekVariant(const char* pszIndex, COleVariant& key, const char* pszComparison) {
  if (!m_pRecordset) return 0;
  // Seek works on the current index, so the index must be selected first. The two null keys mean
  // that just the index's first field is compared.
  SetCurrentIndex(pszIndex);
  return m_pRecordset->Seek(pszComparison, &key, nullptr, nullptr);
}

int CDao::Seek(const char* pszIndex, const char* pszKey, const char* pszComparison) {
  COleVariant key(pszKey, VT_BSTRT);
  return SeekVariant(pszIndex, key, pszComparison);
}

int CDao::Seek(const char* pszIndex, int nKey, const char* pszComparison) {
  // The key goes in as a 32-bit number, the same form SetField gives an int.
  COleVariant key(static_cast<LONG>(nKey), VT_I4);
  return SeekVariant(pszIndex, key, pszComparison);
}
