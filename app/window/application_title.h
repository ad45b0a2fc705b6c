// The application title: what error boxes carry as their caption. It comes from the
// executable's file name, as the program's own name for itself: the name up to its first ".",
// its first character as it is and the rest in lower case ("zelva" -> "zelva",
// "ZELVA.bin" -> "Zelva").
#pragma once

#include <QString>

namespace zelva {

// `executableName` is the file name without folders.
QString applicationTitle(const QString& executableName);

// The title of the running program, from the file name of its executable.
QString applicationTitle();

}  // namespace zelva
