// Editing a field as on the desktop: selecting with the stylus (drag,
// double tap), with Shift and the arrows and with Ctrl+A; cut, copy and paste
// with the desktop's clipboard.
#include "dialog_fixture.h"

#include "dialogs/options_values.h"

namespace {

class EditSelectionTest : public DialogTest {};

struct Selection {
  uint32_t start, end;
  bool operator==(const Selection &) const = default;
};
std::ostream &operator<<(std::ostream &out, const Selection &s) { return out << s.start << ".." << s.end; }

Selection SelectionOf(WindowHandle dialog, int id)
{
  Selection s{};
  SendDlgItemMessage(dialog, id, EM_GETSEL, reinterpret_cast<uintptr_t>(&s.start), reinterpret_cast<intptr_t>(&s.end));
  return s;
}

std::string Clipboard()
{
  char text[256] = {};
  TestClipboardText(text, sizeof text);
  return text;
}

void Keys(int key, int modifiers = Qt::NoModifier)
{
  TestPressDesktopKeys(key, modifiers);
  Pump();
}

struct Seen {
  Selection all, word, shifted, dragged;
  std::string allCopied, afterCut, cutCopied, afterTyping, afterDragDelete, afterPaste;
};
Seen seen;

TEST_F(EditSelectionTest, SelectCutCopyAndPasteWithTheDesktopClipboard)
{
  Program().currentView.type = Julia;
  seen = Seen{};
  script = [](WindowHandle dialog, int) {
    SetDlgItemText(dialog, IDC_RE_FIELD, "1.25 extra");
    Tap(dialog, IDC_RE_FIELD);
    Rect r;
    GetWindowRect(GetDlgItem(dialog, IDC_RE_FIELD), r);
    const int y = (r.top + r.bottom) / 2;

    // Ctrl+A and Ctrl+C.
    Keys(Qt::Key_A, Qt::ControlModifier);
    seen.all = SelectionOf(dialog, IDC_RE_FIELD);
    Keys(Qt::Key_C, Qt::ControlModifier);
    seen.allCopied = Clipboard();

    // A double tap on the first word selects it; Ctrl+X cuts it.
    TestDoubleTap(r.left + 6, y);
    Pump();
    seen.word = SelectionOf(dialog, IDC_RE_FIELD);
    Keys(Qt::Key_X, Qt::ControlModifier);
    seen.afterCut = Text(dialog, IDC_RE_FIELD);
    seen.cutCopied = Clipboard();

    // Home, then Shift+Right twice selects " e"; typing replaces it.
    Keys(Qt::Key_Home);
    Keys(Qt::Key_Right, Qt::ShiftModifier);
    Keys(Qt::Key_Right, Qt::ShiftModifier);
    seen.shifted = SelectionOf(dialog, IDC_RE_FIELD);
    TestTypeText("Z");
    Pump();
    seen.afterTyping = Text(dialog, IDC_RE_FIELD);

    // A drag from the left edge selects the start; Delete removes it.
    TestDrag(r.left + 3, y, r.left + 14, y, 4);
    Pump();
    seen.dragged = SelectionOf(dialog, IDC_RE_FIELD);
    Keys(Qt::Key_Delete);
    seen.afterDragDelete = Text(dialog, IDC_RE_FIELD);

    // Pasting takes the clipboard's first line, over the whole text.
    TestSetClipboardText("-0.125\nnot this line");
    Keys(Qt::Key_A, Qt::ControlModifier);
    Keys(Qt::Key_V, Qt::ControlModifier);
    seen.afterPaste = Text(dialog, IDC_RE_FIELD);
    Tap(dialog, IDOK);
  };
  EXPECT_EQ(NewFractalDialog(nullptr, Program()), IDOK);
  EXPECT_EQ(seen.all, (Selection{0, 10}));
  EXPECT_EQ(seen.allCopied, "1.25 extra");
  EXPECT_EQ(seen.word, (Selection{0, 4}));
  EXPECT_EQ(seen.afterCut, " extra");
  EXPECT_EQ(seen.cutCopied, "1.25");
  EXPECT_EQ(seen.shifted, (Selection{0, 2}));
  EXPECT_EQ(seen.afterTyping, "Zxtra");
  EXPECT_EQ(seen.dragged.start, 0u);
  EXPECT_GT(seen.dragged.end, 0u);
  EXPECT_LT(seen.dragged.end, 5u);
  EXPECT_EQ(seen.afterDragDelete, std::string("Zxtra").substr(seen.dragged.end));
  EXPECT_EQ(seen.afterPaste, "-0.125");
  EXPECT_EQ(Program().currentView.paramRe, -0.125);
}

// Read-only fields can be copied from but not cut or pasted into; a
// digits-only field takes only the digits of what is pasted.
TEST_F(EditSelectionTest, ReadOnlyAndDigitsOnlyFieldsKeepTheirRules)
{
  settings.Options = OptionsPageCalculation;
  static std::string copied, afterCut, afterPaste;
  script = [](WindowHandle dialog, int) {
    WindowHandle field = GetDlgItem(dialog, IDC_MAXITER_FIELD);
    SendMessage(field, EM_SETSEL, 0, -1);
    SendMessage(field, WM_COPY, 0, 0);
    copied = Clipboard();
    SendMessage(field, WM_CUT, 0, 0);
    afterCut = Text(dialog, IDC_MAXITER_FIELD);
    TestSetClipboardText("12x3");
    SendMessage(field, WM_PASTE, 0, 0);
    afterPaste = Text(dialog, IDC_MAXITER_FIELD);
    Tap(dialog, IDCANCEL);
  };
  Program().currentView.maxIter = 255;
  OptionsDialog(nullptr, Program());
  EXPECT_EQ(copied, "255");
  EXPECT_EQ(afterCut, "255");
  EXPECT_EQ(afterPaste, "255");

  // A digits-only field that may be edited, made for the test.
  static const DialogItemTemplate controls[] = {{100, WC_EDIT, "", 10, 10, 60, 14, WS_BORDER | ES_NUMBER | WS_TABSTOP, false}};
  static const DialogTemplate digits = {900, "Digits", 135, 60, "System", 8, controls, 1};
  static std::string pasted;
  script = [](WindowHandle dialog, int) {
    WindowHandle field = GetDlgItem(dialog, 100);
    TestSetClipboardText("12x3 4");
    SendMessage(field, WM_PASTE, 0, 0);
    pasted = Text(dialog, 100);
    EndDialog(dialog, IDOK);
  };
  DialogBox(digits, nullptr, [](WindowHandle, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    return message == WM_INITDIALOG ? 1 : 0;
  });
  EXPECT_EQ(pasted, "1234");
}

} // namespace
