// CCreateContext: what a frame needs to make its view for a document (passed through
// CreateEx's lpParam to OnCreate).
#pragma once

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;
struct CRuntimeClass;

class CCreateContext {
 public:
  CRuntimeClass* m_pNewViewClass = nullptr;  // the view to make, dynamically
  CDocument* m_pCurrentDoc = nullptr;        // the document it shows
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};
