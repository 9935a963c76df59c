#pragma once

// The tool keeps no state from one run to the next. Qt's own file dialog
// would keep its folders, history and view in the user's Qt settings file
// and offer them in the next run; pointing the user's settings at a place
// that cannot exist keeps it from reading or writing any. The tool itself
// keeps no settings. Called once at start-up, after the application object
// is made and before any window.
void KeepNoUserSettings();
