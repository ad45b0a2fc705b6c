#include "app/dropped_script.h"

#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QUrl>

namespace zelva {

std::optional<std::string> droppedScript(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    // The percent-encoded path holds the name's bytes; toLocalFile() would read them as UTF-8.
    const QByteArray name =
        QByteArray::fromPercentEncoding(urls.front().path(QUrl::FullyEncoded).toLatin1());
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

}  // namespace zelva
