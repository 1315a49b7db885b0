// A dialog test: a headless session with an owner window, a dialog procedure that records
// what reaches it (and can be told to answer), and the form dialog of the test resources.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "../common/idle_script.h"
#include "../windows/window_test_support.h"
#include "dialog_resources.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/message_box.h"

class DialogTest : public WindowTest {
 public:
  using DialogHandler = std::function<std::optional<INT_PTR>(HWND, UINT, WPARAM, LPARAM)>;

 protected:
  static constexpr int kDialogScreenWidth = 640;
  static constexpr int kDialogScreenHeight = 480;

  // A screen the size of the period's, so that dialogs fit.
  DialogTest() : WindowTest(kDialogScreenWidth, kDialogScreenHeight) {}
  void SetUp() override;
  void TearDown() override;

  // The form dialog, modeless and shown, with the recording procedure.
  HWND MakeForm(LPCSTR lpTemplate = MAKEINTRESOURCEA(IDD_FORM));
  static INT_PTR CALLBACK RecordingDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
  // The messages the dialog procedure got, in order (of one kind when given).
  static std::vector<LoggedMessage> DialogMessages(UINT message = 0);
  static void SetDialogHandler(DialogHandler handler);

  // A key through the dialog's keyboard interface, as a modeless dialog's loop passes it.
  void PressKey(HWND hDlg, int vk, bool bShift = false);
  void TypeChar(HWND hDlg, char ch, bool bAlt = false);

  HWND m_hwndOwner = nullptr;
};
