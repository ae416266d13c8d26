#include "shell/basisToolbar.h"

#include "controls/basisTextboxMetrics.h"
#include "platform/PlainText.h"
#include "platform/ThemeIcons.h"
#include "shell/ErrorSink.h"
#include "shell/ProgramPictures.h"
#include "spooler/ui/basisBorder.h"

#include <QAction>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolBar>

namespace {

const QString basisToolbarName = QStringLiteral("basisToolbar");

// The window layout, designed in twips.
constexpr int kFirstBarTop = controls::px(60);
constexpr int kFrameHeight = controls::px(120);

// A button: its key, its tooltip and its picture: a picture of the icon theme by its standard name, else the style's
// standard picture, else (where the style has none either) letters on a square; and the keys that press it, where it
// has any. A null key stands for a separator.
struct ButtonDefinition
{
    const char *key;
    const char *toolTip;
    const char *themeIcon;
    QStyle::StandardPixmap standardPixmap;
    const char *letters;
    const char *shortcut = nullptr;
};

constexpr QStyle::StandardPixmap kNoStandard = QStyle::SP_CustomBase;

const ButtonDefinition kMainButtons[] = {
    // Ctrl+N as everywhere else: the program window's new record (saving is the menu's Ctrl+S).
    {"NEW", "Neuen Datensatz anlegen", "document-new", QStyle::SP_FileIcon, "N", "Ctrl+N"},
    {"SAVE", "Speichern", "document-save", QStyle::SP_DialogSaveButton, "S"},
    {"DELETE", "Löschen des aktuellen Datensatzes", "edit-delete", QStyle::SP_TrashIcon, "L"},
    {nullptr, nullptr, nullptr, kNoStandard, nullptr},
    {"PROPERTIES", "Aktuellen Datensatz bearbeiten", "document-properties", QStyle::SP_FileDialogDetailedView, "E"},
    {"PRINT", "Drucken", "document-print", kNoStandard, "Dr"},
    {nullptr, nullptr, nullptr, kNoStandard, nullptr},
    {"RELOAD", "Aktualisieren", "view-refresh", QStyle::SP_BrowserReload, "A"},
};

const ButtonDefinition kTextButtons[] = {
    {"New", "Neues Dokument", "document-new", QStyle::SP_FileIcon, "N"},
    {"Open", "Dokument öffnen", "document-open", QStyle::SP_DialogOpenButton, "Ö"},
    {"Save", "Dokument speichern", "document-save", QStyle::SP_DialogSaveButton, "S"},
    {nullptr, nullptr, nullptr, kNoStandard, nullptr},
    {"Print", "Dokument Drucken", "document-print", kNoStandard, "Dr"},
    {"PrintPreview", "Druckvorschau", "document-print-preview", QStyle::SP_FileDialogContentsView, "V"},
    {nullptr, nullptr, nullptr, kNoStandard, nullptr},
    {"Cut", "Ausschneiden", "edit-cut", kNoStandard, "Aus"},
    {"Copy", "Kopieren", "edit-copy", kNoStandard, "Ko"},
    {"Paste", "Einfügen", "edit-paste", kNoStandard, "Ei"},
    {nullptr, nullptr, nullptr, kNoStandard, nullptr},
    {"Undo", "Rückgängig", "edit-undo", QStyle::SP_ArrowBack, "R"},
    {"Redo", "Wieder herstellen", "edit-redo", QStyle::SP_ArrowForward, "W"},
    {nullptr, nullptr, nullptr, kNoStandard, nullptr},
    {"Find", "Suchen", "edit-find", kNoStandard, "Su"},
    {nullptr, nullptr, nullptr, kNoStandard, nullptr},
    {"HeaderProperties", "Eigenschaften von Kopf- und Fußzeilen", "document-properties",
     QStyle::SP_FileDialogDetailedView, "KF"},
    {"SwitchBetweenHeaderAndFooter", "Wechseln zwischen Kopf- und Fußzeile", "object-flip-vertical",
     QStyle::SP_BrowserReload, "W"},
    {"GoToFirstPage", "Gehe zur ersten Kopf- bzw. Fußzeile", "go-first", QStyle::SP_MediaSkipBackward, "1"},
    {"GoToDefault", "Gehe zur Standard Kopf- bzw. Fußzeile", "go-last", QStyle::SP_MediaSkipForward, "S"},
};

const QColor kLetterColour(0x4a, 0x5a, 0x78);

template <size_t N> QToolBar *createToolbar(QWidget *parent, const QString &name, const ButtonDefinition (&buttons)[N])
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    for (const ButtonDefinition &definition : buttons) {
        if (!definition.key) {
            bar->addSeparator();
            continue;
        }
        QIcon icon = platform::themeIcon(QString::fromLatin1(definition.themeIcon), definition.standardPixmap);
        if (icon.isNull())
            icon = shell::LetterPicture(QString::fromUtf8(definition.letters), kLetterColour);
        QAction *button = bar->addAction(icon, QString());
        button->setObjectName(QString::fromUtf8(definition.key));
        QString toolTip = QString::fromUtf8(definition.toolTip);
        if (definition.shortcut) {
            button->setShortcut(QKeySequence(QString::fromLatin1(definition.shortcut)));
            // The button's key is named as German keyboards label it ("Strg+N").
            toolTip += QStringLiteral(" (%1)").arg(
                QString::fromLatin1(definition.shortcut).replace(QLatin1String("Ctrl"), QLatin1String("Strg")));
        }
        button->setToolTip(platform::plainToolTip(toolTip));
    }
    bar->hide();
    return bar;
}

void reportUnknown(const QString &routine)
{
    shell::ErrorSink::instance().ErrorHandling(5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"),
                                               basisToolbarName, routine);
}

} // namespace

basisToolbar::basisToolbar(QWidget *parent)
    : QWidget(parent), m_border(new basisBorder(this)),
      tbarMain(createToolbar(this, QStringLiteral("tbarMain"), kMainButtons)), tbarTEXT1(nullptr),
      tbarTEXT2(new QWidget(this))
{
    setObjectName(QStringLiteral("basisToolbar"));
    // The text editor puts its formatting bar into this place; until then it is as high as a toolbar.
    tbarTEXT2->setObjectName(QStringLiteral("tbarTEXT2"));
    auto *formatLayout = new QHBoxLayout(tbarTEXT2);
    formatLayout->setContentsMargins(0, 0, 0, 0);
    tbarTEXT2->setMinimumHeight(tbarMain->sizeHint().height());
    tbarTEXT2->hide();

    // The text editor's document bar is made when it is first asked for: the editor brings a bar of its own, and
    // the frame's twenty buttons were made for every club opened, to stay hidden.
    m_bars = {{QStringLiteral("tbarMain"), tbarMain},
              {QStringLiteral("tbarTEXT1"), nullptr},
              {QStringLiteral("tbarTEXT2"), tbarTEXT2}};

    connect(tbarMain, &QToolBar::actionTriggered, this, &basisToolbar::tbarMain_ButtonClick);
    XX_Resize();
}

QWidget *basisToolbar::textBar()
{
    if (!tbarTEXT1) {
        tbarTEXT1 = createToolbar(this, QStringLiteral("tbarTEXT1"), kTextButtons);
        connect(tbarTEXT1, &QToolBar::actionTriggered, this, &basisToolbar::tbarTEXT1_ButtonClick);
        for (Bar &bar : m_bars)
            if (!bar.widget)
                bar.widget = tbarTEXT1;
    }
    return tbarTEXT1;
}

void basisToolbar::SetVisible(const QString &ToolbarName, bool Value)
{
    QWidget *bar = GetToolbar(ToolbarName);
    if (!bar) {
        reportUnknown(QStringLiteral("SetVisible"));
        return;
    }
    bar->setVisible(Value);
}

void basisToolbar::Resize()
{
    XX_Resize();
}

QWidget *basisToolbar::GetToolbar(const QString &ToolbarName) const
{
    for (const Bar &bar : m_bars)
        if (bar.name.compare(ToolbarName, Qt::CaseInsensitive) == 0)
            return bar.widget ? bar.widget : const_cast<basisToolbar *>(this)->textBar();
    return nullptr;
}

void basisToolbar::HideToolbars()
{
    for (const Bar &bar : m_bars)
        if (bar.widget)
            bar.widget->hide();
}

void basisToolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    XX_Resize();
}

void basisToolbar::XX_Resize()
{
    m_border->setGeometry(rect());
    int top = kFirstBarTop;
    int total = 0;
    for (const Bar &bar : m_bars) {
        // The visibility the area gave the bar, whether or not the window is on the screen yet.
        if (!bar.widget || bar.widget->isHidden())
            continue;
        const int height = qMax(bar.widget->minimumHeight(), bar.widget->sizeHint().height());
        bar.widget->setGeometry(0, top, width(), height);
        bar.widget->raise();
        top += height;
        total += height;
    }
    setFixedHeight(total + kFrameHeight);
}

void basisToolbar::tbarMain_ButtonClick(QAction *Button)
{
    Q_EMIT Click(Button->objectName(), QString());
}

void basisToolbar::tbarTEXT1_ButtonClick(QAction *Button)
{
    Q_EMIT Click(Button->objectName(), QString());
}
