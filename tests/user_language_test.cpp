// Which languages the window looks for a translation in, as GNU programs pick theirs: the
// messages locale in effect first (C means the texts as written), then LANGUAGE. Checked
// against coreutils' own choices on Debian 12 (`LANGUAGE=cs LANG=C.UTF-8 ls --bad-option` is
// in Czech). The real locales, set from the environment, are window_language_test's.
#include "app/startup/user_language.h"

#include <gtest/gtest.h>

namespace zelva {
namespace {

TEST(UserLanguageTest, FollowsTheMessagesLocaleThenLanguage) {
    const struct {
        const char* locale;    // LC_MESSAGES as setlocale gives it
        const char* language;  // LANGUAGE, null when unset
        QStringList expected;
    } table[] = {
        {"C", nullptr, {}},
        // A locale that is not installed leaves C in effect: LANGUAGE is not looked at.
        {"C", "cs", {}},
        {"POSIX", "cs", {}},
        // C.UTF-8 is not C here.
        {"C.UTF-8", "cs", {"cs"}},
        {"C.UTF-8", nullptr, {}},
        {"cs_CZ.UTF-8", nullptr, {"cs_CZ"}},
        {"cs_CZ.UTF-8", "", {"cs_CZ"}},
        {"cs_CZ.UTF-8", ":", {"cs_CZ"}},
        {"de_DE.UTF-8@euro", nullptr, {"de_DE"}},
        {"en_US.UTF-8", "de:cs", {"de", "cs"}},
        {"en_US.UTF-8", "en::cs_CZ.UTF-8", {"en", "cs_CZ"}},
    };
    for (const auto& row : table) {
        EXPECT_EQ(userLanguages(row.locale, row.language), row.expected)
            << row.locale << " LANGUAGE=" << (row.language ? row.language : "(unset)");
    }
}

}  // namespace
}  // namespace zelva
