// Must not compile: OnSize's handler has the wrong signature for ON_WM_SIZE.
#include "platform/framework/afxwin.h"

class CWrongWnd : public CWnd {
 public:
  void OnSize(int cx, int cy);
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWrongWnd, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()
