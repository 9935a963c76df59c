#pragma once

#include <QString>

#include <ostream>

// Lets test failures show a QString as its text.
inline void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}
