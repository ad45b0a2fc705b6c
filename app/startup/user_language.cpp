#include "app/startup/user_language.h"

#include <clocale>
#include <cstdlib>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zelva {

namespace {

// Where the build puts the translations, inside the program's resources.
constexpr char kTranslationFolder[] = ":/i18n";

// "cs_CZ.UTF-8@euro" -> "cs_CZ": QLocale reads language and territory only.
QString withoutCodesetOrModifier(QString name) {
    for (const QChar cut : {QLatin1Char('.'), QLatin1Char('@')}) {
        const qsizetype at = name.indexOf(cut);
        if (at >= 0) name.truncate(at);
    }
    return name;
}

bool isCLocale(const QString& name) {
    return name == QLatin1String("C") || name == QLatin1String("POSIX");
}

}  // namespace

QStringList userLanguages(const char* messagesLocale, const char* languageList) {
    const QString locale = QString::fromLocal8Bit(messagesLocale ? messagesLocale : "C");
    // Exactly C: "C.UTF-8" is a locale of its own, for which GNU programs read LANGUAGE too.
    if (isCLocale(locale)) return {};
    const QString list = QString::fromLocal8Bit(languageList ? languageList : "");
    QStringList languages;
    for (const QString& language : list.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        languages.append(withoutCodesetOrModifier(language));
    }
    if (languages.isEmpty()) {
        const QString own = withoutCodesetOrModifier(locale);
        if (!isCLocale(own)) languages.append(own);
    }
    return languages;
}

QStringList userLanguages() {
    std::setlocale(LC_ALL, "");
    return userLanguages(std::setlocale(LC_MESSAGES, nullptr), std::getenv("LANGUAGE"));
}

bool installTranslation() { return installTranslation(userLanguages()); }

bool installTranslation(const QStringList& languages) {
    for (const QString& language : languages) {
        const QLocale locale(language);
        auto* translator = new QTranslator(QCoreApplication::instance());
        // cs_CZ, then cs.
        if (!translator->load(locale, QStringLiteral("zelva"), QStringLiteral("_"),
                              QLatin1String(kTranslationFolder))) {
            delete translator;
            continue;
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
    return false;
}

}  // namespace zelva
