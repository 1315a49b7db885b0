// CDocTemplate: the document, frame and view classes of one kind of document, and the
// documents of that kind that are open. CSingleDocTemplate keeps at most one document and
// reuses it; CMultiDocTemplate opens a new document with its own frame each time.
#pragma once

#include "platform/framework/afx_string.h"
#include "platform/framework/collections/ptr_list.h"
#include "platform/framework/window/cmd_target.h"
#include "platform/windows/menu.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  ~CDocTemplate() override = default;

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;

  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);

  // lpszPathName NULL: a new empty document; otherwise the document loaded from that file.
  // With its frame and view; shown when bMakeVisible. Null on failure.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  // A new document of the template's class, added to the template.
  virtual CDocument* CreateNewDocument();
  // A new frame (with its view) for the document, loaded from the template's resources.
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  // The first part of string m_nIDResource, else "Untitled".
  virtual void SetDefaultTitle(CDocument* pDocument);

 protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
  // Opens a document into pDocument (new or from the file), with a frame; the shared part
  // of both templates' OpenDocumentFile.
  CDocument* OpenInto(CDocument* pDocument, CFrameWnd* pFrame, LPCTSTR lpszPathName, BOOL bMakeVisible);
};

class CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)
 public:
  CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                     CRuntimeClass* pViewClass);
  ~CSingleDocTemplate() override;

  POSITION GetFirstDocPosition() const override;
  CDocument* GetNextDoc(POSITION& rPos) const override;
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  // The one document is reused (emptied or reloaded) with its frame.
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;

 protected:
  CDocument* m_pOnlyDoc = nullptr;
};

class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
 public:
  CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                    CRuntimeClass* pViewClass);
  ~CMultiDocTemplate() override;

  POSITION GetFirstDocPosition() const override { return m_docList.GetHeadPosition(); }
  CDocument* GetNextDoc(POSITION& rPos) const override;
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  // "Untitled" names get a number: the template's first part followed by 1, 2, ...
  void SetDefaultTitle(CDocument* pDocument) override;

  HMENU m_hMenuShared = nullptr;   // menu m_nIDResource, if there is one (owned)
  HACCEL m_hAccelTable = nullptr;  // accelerators m_nIDResource, if there are (owned)

 protected:
  CPtrList m_docList;
  UINT m_nUntitledCount = 0;
};
