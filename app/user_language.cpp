#include "app/user_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>

namespace zelva {

namespace {

// Where the build puts the translations, inside the program's resources.
constexpr char kTranslationFolder[] = ":/i18n";

// Whether the messages' locale (LC_ALL, else LC_MESSAGES, else LANG, as the C library takes
// them) is C or POSIX, set or left unset.
bool messagesLocaleIsC() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (value.isEmpty()) continue;
        // C.UTF-8 is C with UTF-8 characters: the same texts.
        return value == "C" || value == "POSIX" || value.startsWith("C.");
    }
    return true;  // no locale at all is C
}

}  // namespace

bool installTranslation() { return messagesLocaleIsC() ? false : installTranslation(QLocale()); }

bool installTranslation(const QLocale& locale) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Tries each of the user's languages in turn: cs_CZ, then cs, and so on.
    if (!translator->load(locale, QStringLiteral("zelva"), QStringLiteral("_"),
                          QLatin1String(kTranslationFolder))) {
        delete translator;
        return false;
    }
    // Qt's own texts (the file dialog, the boxes' buttons) in the same language, when Qt's
    // translations are installed (qt6-translations-l10n); else they stay as Qt wrote them.
    auto* qtTexts = new QTranslator(QCoreApplication::instance());
    if (qtTexts->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTexts);
    } else {
        delete qtTexts;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace zelva
