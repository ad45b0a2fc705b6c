/*
 * Turns arguments into Qt strings and back through Latin-1: byte 0xE9 becomes U+00E9, then 0xE9
 * again.
 */
#include "frontend/argument_bytes.h"

namespace zelva {

QStringList argumentsByByte(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLatin1(argv[i]));
    return arguments;
}

std::string bytesOf(const QString& argument) { return argument.toLatin1().toStdString(); }

}  // namespace zelva
