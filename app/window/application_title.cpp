/*
 * Turns the running executable's file name into a title, the overload without parameters feeding
 * the other.
 */
#include "app/window/application_title.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zelva {

QString applicationTitle(const QString& executableName) {
    const QString stem = executableName.section(QLatin1Char('.'), 0, 0);
    // front() needs a character, and ".bin" has an empty stem.
    if (stem.isEmpty()) return stem;
    return stem.front() + stem.mid(1).toLower();
}

QString applicationTitle() {
    return applicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

}  // namespace zelva
