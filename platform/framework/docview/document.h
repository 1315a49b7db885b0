// CDocument: the data a program shows in one or more views. It keeps its views (in the order
// they joined), its title, path and modified flag, and routes commands to itself and then to
// its template. It closes itself when its last view goes (m_bAutoDelete).
#pragma once

#include "platform/framework/afx_string.h"
#include "platform/framework/collections/ptr_list.h"
#include "platform/framework/window/cmd_target.h"

class CArchive;
class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  ~CDocument() override;

  BOOL m_bAutoDelete = TRUE;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  // The title becomes the file name of the path.
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
  CView* GetNextView(POSITION& rPosition) const;
  // OnUpdate of every view but pSender.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  // A new, empty document: DeleteContents, not modified.
  virtual BOOL OnNewDocument();
  // Loads the document from the file through Serialize; FALSE (contents deleted) on failure.
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  // Destroys the document's frames (their views with them) and deletes the document.
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  // The views changed; the default closes an auto-deleting document left without views.
  virtual void OnChangedViewList();

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  CDocument() = default;

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  CPtrList m_viewList;
  BOOL m_bModified = FALSE;
  friend class CDocTemplate;
};
