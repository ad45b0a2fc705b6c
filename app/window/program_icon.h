// The program's icon, the turtle of resources/zelva.svg at the sizes drawn when the program was
// built: it reads no file and loads none of Qt's image or icon plugins, which showing the
// window would otherwise wait for. Needs the QGuiApplication.
#pragma once

#include <QIcon>

namespace zelva {

QIcon programIcon();

}  // namespace zelva
