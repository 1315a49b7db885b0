// CCBEdit: the edit part of an editable tree combo box. Its keys go to the combo's window
// procedure first; F4 then stops there, so that only the tree opens.
#pragma once

#include "platform/framework/afxwin.h"

class CCBEdit : public CEdit {
 protected:
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

  DECLARE_MESSAGE_MAP()
};
