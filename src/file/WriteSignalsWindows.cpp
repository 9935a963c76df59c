#include "WriteSignals.h"

// Windows raises no signal for a failing write: a closed pipe, a full disk
// or a quota fails WriteFile() with its error number already.
void IgnoreWriteSignals() {}
