#pragma once

// Closes what an earlier test left showing: tooltips, popups, dialogs and
// any other window; rests the pointer on no window, where it wakes no
// tooltip in the next test; and processes the events left. Each window test
// starts from this clean state, so that no test depends on the order.
void CloseWhatEarlierTestsLeft();
