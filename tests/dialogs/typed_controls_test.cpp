// The typed control calls on a dialog made for the test.
#include "dialog_fixture.h"

#include <iterator>
#include <vector>

#include "platform/typed_controls.h"

namespace {

class TypedControlsTest : public DialogTest {};

constexpr int ListId = 100;
// Differs from the indices 0 and 1 that the list can really return, so a kept value cannot pass
// for a selection.
constexpr int Kept = 7; // what a list without a selection reads as

const DialogItemTemplate listItems[] = {{ListId, WC_COMBOBOX, nullptr, 10, 10, 80, 60, CBS_DROPDOWNLIST | WS_TABSTOP, false}};
const DialogTemplate listDialog = {901, "List", 135, 80, "System", 8, listItems, 1};

struct Step {
  const char *what;
  void (*act)(WindowHandle dialog);
  int selection;
};

// The steps run in this order on one list, and each starts from what the previous one left. "past
// the end" follows a valid selection on purpose: it shows that index 2 in a list of two removes
// the selection rather than leaving 1 in place.
const Step listSteps[] = {
  {"empty", [](WindowHandle) {}, Kept},
  {"selecting in the empty list", [](WindowHandle d) { SelectListItem(d, ListId, 0); }, Kept},
  {"two items, none selected",
   [](WindowHandle d) {
     AddListItem(d, ListId, "one");
     AddListItem(d, ListId, "two");
   },
   Kept},
  {"the second selected", [](WindowHandle d) { SelectListItem(d, ListId, 1); }, 1},
  {"past the end", [](WindowHandle d) { SelectListItem(d, ListId, 2); }, Kept},
  {"the first selected", [](WindowHandle d) { SelectListItem(d, ListId, 0); }, 0},
  {"none selected", [](WindowHandle d) { SelectListItem(d, ListId, -1); }, Kept},
  {"cleared after a selection",
   [](WindowHandle d) {
     SelectListItem(d, ListId, 1);
     ClearList(d, ListId);
   },
   Kept},
};

// At file scope because the script lambda captures nothing; the test clears both vectors before
// use.
std::vector<int> seenSelections;
std::vector<int> seenIndices;

TEST_F(TypedControlsTest, AListWithoutASelectionReadsAsTheValueToKeep)
{
  seenSelections.clear();
  seenIndices.clear();
  // Must be set before DialogBox, which returns only after the script has called EndDialog.
  script = [](WindowHandle dialog, int) {
    for (const Step &step : listSteps) {
      step.act(dialog);
      seenSelections.push_back(ListSelection(dialog, ListId, Kept));
    }
    seenIndices.push_back(AddListItem(dialog, ListId, "first again"));
    seenIndices.push_back(AddListItem(dialog, ListId, "second again"));
    EndDialog(dialog, IDOK);
  };
  DialogBox(listDialog, nullptr, [](WindowHandle, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    return message == WM_INITDIALOG ? 1 : 0;
  });
  // An assertion that stops the test, since the loop below indexes seenSelections by the length of
  // listSteps; a script that never ran would leave it empty.
  ASSERT_EQ(seenSelections.size(), std::size(listSteps));
  for (size_t i = 0; i < std::size(listSteps); i++)
    EXPECT_EQ(seenSelections[i], listSteps[i].selection) << listSteps[i].what;
  // A cleared list numbers its items from 0 again.
  EXPECT_EQ(seenIndices, (std::vector<int>{0, 1}));
}

} // namespace
