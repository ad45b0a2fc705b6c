#include "app/user_language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace zelva {

namespace {

// Where the build puts the translations, inside the program's resources.
constexpr char kTranslationFolder[] = ":/i18n";

}  // namespace

bool installTranslation(const QLocale& locale) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Tries each of the user's languages in turn: cs_CZ, then cs, and so on.
    if (!translator->load(locale, QStringLiteral("zelva"), QStringLiteral("_"),
                          QLatin1String(kTranslationFolder))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace zelva
