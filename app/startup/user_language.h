// The language of the texts zelva adds around its window (menu entries, the strip at the
// bottom of the picture, the Commands window, tooltips): the translation for the user's
// language, built into the program, or the texts as written (English) when there is none.
// The language is picked as GNU programs pick theirs: from the C library's messages locale in
// effect (set from the environment), and LANGUAGE only when that locale is not C: `LC_ALL=C
// zelva` is how people ask for the texts as written, and a locale that is not installed leaves
// the C locale in effect. The window's caption "Form1", the button's "Spustit", the error
// messages and the error boxes' titles are never translated. Nothing throws.
#pragma once

#include <QStringList>

namespace zelva {

// The languages to look for a translation in, best first, from the messages locale's name as
// setlocale gives it ("cs_CZ.UTF-8", "C") and LANGUAGE's value (null when unset): none when
// the locale is "C" or "POSIX"; else each language of LANGUAGE's colon-separated list when it
// is set and not empty; else the locale's own. Each is given without codeset or modifier
// ("cs_CZ"), as QLocale reads it.
QStringList userLanguages(const char* messagesLocale, const char* languageList);

// The same for the running program: sets the C library's locale from the environment
// (setlocale(LC_ALL, "")), then reads its LC_MESSAGES and LANGUAGE.
QStringList userLanguages();

// Installs the translation for the first of the user's languages that has one into the running
// application, which owns it from then on. Returns whether there was one.
bool installTranslation();

// Installs the translation for the first of `languages` that has one. Returns whether there
// was one.
bool installTranslation(const QStringList& languages);

}  // namespace zelva
