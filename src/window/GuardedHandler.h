#pragma once

#include "ErrorBox.h"

#include <exception>

// Qt does not let exceptions pass through its own code, so every handler is
// called through here: an exception ends the handler and is shown in the
// error box, and the application goes on with the state the handler left.
template <typename THandler>
void RunGuarded(QWidget* Owner, THandler&& Handler)
{
    try {
        Handler();
    } catch (const std::exception& Error) {
        ShowErrorBox(Owner, Error);
    }
}

// A slot for connect() that runs Owner's Handler through RunGuarded.
template <typename TOwner>
auto Guarded(TOwner* Owner, void (TOwner::*Handler)())
{
    return [Owner, Handler] { RunGuarded(Owner, [Owner, Handler] { (Owner->*Handler)(); }); };
}
