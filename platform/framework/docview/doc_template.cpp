/*
 * Makes documents, and the frames and views that show them, from three runtime classes and one
 * resource id. OpenDocumentFile creates a document, or in a single-document template reuses the
 * present one, and hands it to OpenInto. There the frame comes first, then the document is loaded
 * or made new, then it gets its path or a default title, and last the frame does its initial
 * update. AddDocument and RemoveDocument keep the document's back pointer in step with the
 * template's own record, one pointer or a list.
 */
#include "platform/framework/docview/doc_template.h"

#include "platform/framework/docview/document.h"
#include "platform/framework/docview/frame_wnd.h"
#include "platform/framework/docview/view.h"
#include "platform/framework/module/extension_module.h"
#include "platform/resources/resources.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }

CDocument* CDocTemplate::CreateNewDocument() {
  auto* pDocument = AfxCreateObjectAs<CDocument>(m_pDocClass);
  if (!pDocument) return nullptr;
  AddDocument(pDocument);
  return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  // Lives only until this method returns, so the frame must use it during LoadFrame and keep no
  // pointer to it.
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  auto* pFrame = AfxCreateObjectAs<CFrameWnd>(m_pFrameClass);
  if (!pFrame) return nullptr;
  // A frame that fails deletes itself (PostNcDestroy).
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
  return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString strFull;
  // The title is the resource string up to its first newline: "Memo\nText" gives "Memo".
  CString strTitle = strFull.LoadString(m_nIDResource) ? strFull.SpanExcluding("\n") : CString();
  pDocument->SetTitle(strTitle.IsEmpty() ? "Untitled" : strTitle);
}

CDocument* CDocTemplate::OpenInto(CDocument* pDocument, CFrameWnd* pFrame, LPCTSTR lpszPathName, BOOL bMakeVisible) {
  bool bNewFrame = pFrame == nullptr;
  if (bNewFrame) {
    // The document stays while its first view comes and goes.
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    // With auto-delete on, a frame that fails after making its view would delete the document, and
    // the delete below would free it a second time.
    pDocument->m_bAutoDelete = FALSE;
    pFrame = CreateNewFrame(pDocument, nullptr);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (!pFrame) {
      delete pDocument;
      return nullptr;
    }
  }
  // Done before InitialUpdateFrame, so that the views' first update finds the document's contents;
  // path and title are set only after success.
  BOOL bOpened = lpszPathName ? pDocument->OnOpenDocument(lpszPathName) : pDocument->OnNewDocument();
  if (!bOpened) {
    if (bNewFrame) pFrame->DestroyWindow();  // takes the document with its last view
    // A reused frame and its document stay open after a failure; the caller just gets null.
    return nullptr;
  }
  if (lpszPathName) {
    pDocument->SetPathName(lpszPathName);
  } else {
    SetDefaultTitle(pDocument);
  }
  InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
  return pDocument;
}

// --- One document ---------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
  if (m_pOnlyDoc) m_pOnlyDoc->OnCloseDocument();
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const {
  // The position is only a non-null token: GetNextDoc tests it and sets it to null, so a walk
  // yields the one document and ends.
  return m_pOnlyDoc ? reinterpret_cast<POSITION>(const_cast<CSingleDocTemplate*>(this)) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
  CDocument* pDoc = rPos ? m_pOnlyDoc : nullptr;
  rPos = nullptr;
  return pDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  // The comparison keeps the current document on record when a different one is removed.
  if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  if (m_pOnlyDoc) {
    // The one document and its frame are reused.
    CDocument* pDocument = m_pOnlyDoc;
    CFrameWnd* pFrame = nullptr;
    POSITION pos = pDocument->GetFirstViewPosition();
    if (pos) pFrame = pDocument->GetNextView(pos)->GetParentFrame();
    if (pFrame) return OpenInto(pDocument, pFrame, lpszPathName, bMakeVisible);
    // A document without a view in a frame cannot be reused; it is closed first, and
    // CreateNewDocument then records a new one.
    pDocument->OnCloseDocument();
  }
  CDocument* pDocument = CreateNewDocument();
  return pDocument ? OpenInto(pDocument, nullptr, lpszPathName, bMakeVisible) : nullptr;
}

// --- Many documents -------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
  // The menu bar and accelerators the MDI frame shows while one of these documents is active.
  LPCTSTR lpszName = MAKEINTRESOURCE(nIDResource);
  m_hMenuShared = ::LoadMenu(AfxFindResourceHandle(lpszName, RT_MENU), lpszName);
  m_hAccelTable = ::LoadAccelerators(AfxFindResourceHandle(lpszName, RT_ACCELERATOR), lpszName);
}

// Each OnCloseDocument must lead to RemoveDocument, which takes the head off the list, or the loop
// would not end. This happens while m_docList still exists, and the menu and accelerators go only
// after the documents they serve.
CMultiDocTemplate::~CMultiDocTemplate() {
  while (!m_docList.IsEmpty()) static_cast<CDocument*>(m_docList.GetHead())->OnCloseDocument();
  if (m_hMenuShared) ::DestroyMenu(m_hMenuShared);
  if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const { return static_cast<CDocument*>(m_docList.GetNext(rPos)); }

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  // A document that is not in the list is ignored.
  if (POSITION pos = m_docList.Find(pDoc)) m_docList.RemoveAt(pos);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDocument = CreateNewDocument();
  return pDocument ? OpenInto(pDocument, nullptr, lpszPathName, bMakeVisible) : nullptr;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString strFull;
  CString strTitle = strFull.LoadString(m_nIDResource) ? strFull.SpanExcluding("\n") : CString();
  if (strTitle.IsEmpty()) strTitle = "Untitled";
  CString strNumbered;
  // For the title "Memo" a count of 0 gives "Memo1", then "Memo2"; the number comes from a running
  // count, not from how many documents are open.
  strNumbered.Format("%s%u", strTitle.GetString(), ++m_nUntitledCount);
  pDocument->SetTitle(strNumbered);
}
