// The language of the texts zelva adds around its window (menu entries, the strip at the
// bottom of the picture, the Commands window, tooltips): the translation for the user's locale,
// built into the program, or the texts as written (English) when there is none. The locale is
// Qt's reading of LANGUAGE, LC_ALL, LC_MESSAGES and LANG, except that, as in GNU programs,
// LANGUAGE counts only when the messages' locale is not C: `LC_ALL=C zelva` is how people ask
// for the texts as written. The window's caption "Form1", the button's "Spustit", the error
// messages and the error boxes' titles are never translated.
#pragma once

#include <QLocale>

namespace zelva {

// Installs the translation for the user's locale into the running application, which owns it
// from then on. Returns whether there was one.
bool installTranslation();

// Installs the translation for `locale`. Returns whether there was one.
bool installTranslation(const QLocale& locale);

}  // namespace zelva
