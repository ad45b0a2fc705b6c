#include "app/window/language_help.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QSizePolicy>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelva {

namespace {

// A third of the picture: three examples fit on a laptop's screen, and the lines still show.
constexpr QSize kPictureShown{264, 255};
constexpr QSize kWindowSize{900, 720};
// A script longer than this shows its first lines: the spiral alone has two hundred, and the
// learner's copy holds them all.
constexpr int kScriptLinesShown = 14;

QString resourceText(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QLabel* textLabel(const QString& html, QWidget* parent) {
    auto* label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // The text wraps to the window's width, however wide its table or a line of a script
    // would like to be: no sideways scrolling.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Learners copy the scripts from here into their editor.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The script as it is written, cut after its first lines when it is long.
QString scriptShown(const QString& script) {
    QStringList lines = script.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    const qsizetype more = lines.size() - kScriptLinesShown;
    if (more <= 0) return lines.join(u'\n').toHtmlEscaped();
    lines.resize(kScriptLinesShown);
    return lines.join(u'\n').toHtmlEscaped() + QStringLiteral("\n<i>") +
           LanguageHelp::tr("... and %n more lines", "", static_cast<int>(more)).toHtmlEscaped() +
           QStringLiteral("</i>");
}

}  // namespace

LanguageHelp::LanguageHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QLatin1String(kLanguageHelpName));
    setWindowTitle(tr("zelva: the script language"));
    resize(kWindowSize);

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    // The document of the language the translation speaks; one of the same code must exist.
    const QString code = tr("en", "the code of the help document's language, language_<code>.html");
    QLabel* text =
        textLabel(resourceText(QStringLiteral(":/help/language_%1.html").arg(code)), page);
    text->setObjectName(QLatin1String(kHelpTextName));
    column->addWidget(text);

    for (const HelpExample& example : kHelpExamples) {
        const QString file = QLatin1String(example.file);
        auto* row = new QHBoxLayout;
        auto* button = new QToolButton(page);
        button->setObjectName(QLatin1String(kHelpExampleName) + u':' + file);
        button->setIcon(QIcon(QPixmap::fromImage(examplePicture(file).scaled(
            kPictureShown, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
        button->setIconSize(kPictureShown);
        button->setToolTip(tr("Run this example in the main window"));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, [this, file] { emit exampleChosen(file); });
        row->addWidget(button, 0, Qt::AlignTop);
        const QString script = resourceText(QStringLiteral(":/help/") + file);
        row->addWidget(textLabel(QStringLiteral("<h3>%1</h3><p>%2</p>"
                                                "<pre style=\"white-space: pre-wrap\">%3</pre>")
                                     .arg(tr(example.title).toHtmlEscaped(),
                                          tr(example.words).toHtmlEscaped(), scriptShown(script)),
                                 page),
                       1);
        column->addLayout(row);
    }
    column->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

QImage LanguageHelp::examplePicture(const QString& file) {
    for (const HelpExample& example : kHelpExamples) {
        if (file != QLatin1String(example.file)) continue;
        QString picture = file;
        picture.replace(QStringLiteral(".txt"), QStringLiteral(".png"));
        return QImage(QStringLiteral(":/help/") + picture);
    }
    return {};
}

}  // namespace zelva
