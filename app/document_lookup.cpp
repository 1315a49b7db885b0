/*
 * Turns numbers into framework objects by walking the owner's list from its start on each call.
 * Nothing is cached, so a number can mean another document or view after one is opened or closed.
 * The lookups build on each other, view on document and document on template, and a null from one
 * becomes the null result of the next.
 */
#include "app/document_lookup.h"

#include "platform/framework/docview/doc_template.h"
#include "platform/framework/docview/document.h"

namespace {

// Element nNumber (counted from 0) of a POSITION list walked with next; null past its end.
template <class Next>
auto NthOf(POSITION pos, int nNumber, Next next) -> decltype(next(pos)) {
  // next moves pos on and leaves it null after the last item, which ends the loop; a negative
  // number fails before the first step.
  for (int i = 0; pos && nNumber >= 0; ++i) {
    auto* pItem = next(pos);
    if (i == nNumber) return pItem;
  }
  return nullptr;
}

}  // namespace

CDocument* NewDocument(int nTemplate) {
  CDocTemplate* pTemplate = GetDocTemplate(nTemplate);
  return pTemplate ? pTemplate->OpenDocumentFile(nullptr, TRUE) : nullptr;
}

int GetDocTemplateCount() {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return 0;
  int nCount = 0;
  for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos; ++nCount) pApp->GetNextDocTemplate(pos);
  return nCount;
}

CDocTemplate* GetDocTemplate(int nTemplate) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || nTemplate < 1) return nullptr;
  // Template 1 is element 0 of the walk.
  return NthOf(pApp->GetFirstDocTemplatePosition(), nTemplate - 1,
               [pApp](POSITION& pos) { return pApp->GetNextDocTemplate(pos); });
}

CDocument* GetDoc(int nTemplate, int nDocument) {
  CDocTemplate* pTemplate = GetDocTemplate(nTemplate);
  if (!pTemplate) return nullptr;
  return NthOf(pTemplate->GetFirstDocPosition(), nDocument,
               [pTemplate](POSITION& pos) { return pTemplate->GetNextDoc(pos); });
}

CView* GetView(int nTemplate, int nDocument, int nView) { return GetView(GetDoc(nTemplate, nDocument), nView); }

CView* GetView(CDocument* pDocument, int nView) {
  if (!pDocument) return nullptr;
  return NthOf(pDocument->GetFirstViewPosition(), nView,
               [pDocument](POSITION& pos) { return pDocument->GetNextView(pos); });
}
