// The application title that error boxes carry, from the executable's file name.
#include "app/window/application_title.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    const char* executable;
    const char* title;
};

TEST(ApplicationTitle, FromExecutableName) {
    const TitleCase cases[] = {
        {"zelva", "zelva"},         // first character as it is
        {"ZELVA", "Zelva"},         // the rest lower case
        {"Zelva.exe", "Zelva"},     // up to the first "."
        {"zelva.tar.gz", "zelva"},  // the first, not the last
        {"main_window_test", "main_window_test"},
        {"ŽELVA-App", "Želva-app"},  // letters beyond ASCII too
        {".hidden", ""},             // nothing before the "."
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zelva::applicationTitle(QString::fromUtf8(c.executable)),
                  QString::fromUtf8(c.title))
            << c.executable;
    }
}

}  // namespace
