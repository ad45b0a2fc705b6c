// Command-line arguments for QCommandLineParser, byte for byte: each byte becomes the character
// of the same value (Latin-1), so that a file name that is not UTF-8 comes back from the parser
// as the very bytes given. Both programs read their command line this way. Nothing throws.
#pragma once

#include <string>

#include <QString>
#include <QStringList>

namespace zelva {

// argv[0] to argv[argc - 1], one character per byte.
QStringList argumentsByByte(int argc, const char* const* argv);

// The bytes of an argument as argumentsByByte() made it, or of any text of Latin-1 characters.
std::string bytesOf(const QString& argument);

}  // namespace zelva
