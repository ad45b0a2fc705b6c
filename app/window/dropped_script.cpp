#include "app/window/dropped_script.h"

#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QUrl>

namespace zelva {

std::optional<std::string> droppedScript(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    // A file on another machine is not the file of the same name on this one.
    const QString host = urls.front().host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // The percent-encoded path holds the name's bytes; toLocalFile() would read them as UTF-8.
    const QByteArray name =
        QByteArray::fromPercentEncoding(urls.front().path(QUrl::FullyEncoded).toLatin1());
    // No file name holds a NUL: the system would read the name only up to it, another file.
    if (name.isEmpty() || name.contains('\0')) return std::nullopt;
    return name.toStdString();
}

}  // namespace zelva
