/*
 * Redirects the user scope of both QSettings formats, as each has its own path.
 */
#include "UserSettings.h"

#include <QSettings>
#include <QString>

void KeepNoUserSettings()
{
    for (const QSettings::Format Format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(Format, QSettings::UserScope, QStringLiteral("/dev/null/padarray"));
}
