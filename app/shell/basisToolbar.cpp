#include "shell/basisToolbar.h"

#include "controls/basisTextboxMetrics.h"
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

// A button: its key, its tooltip and its picture, a standard picture of the style or, where the style has none,
// letters on a square. A null key stands for a separator.
struct ButtonDefinition
{
    const char *key;
    const char *toolTip;
    int standardPixmap;
    const char *letters;
};

constexpr int kLettered = -1;

const ButtonDefinition kMainButtons[] = {
    {"NEW", "Neuen Datensatz anlegen", QStyle::SP_FileIcon, nullptr},
    {"SAVE", "Speichern", QStyle::SP_DialogSaveButton, nullptr},
    {"DELETE", "Löschen des aktuellen Datensatzes", QStyle::SP_TrashIcon, nullptr},
    {nullptr, nullptr, 0, nullptr},
    {"PROPERTIES", "Aktuellen Datensatz bearbeien", QStyle::SP_FileDialogDetailedView, nullptr},
    {"PRINT", "Drucken", kLettered, "Dr"},
    {nullptr, nullptr, 0, nullptr},
    {"RELOAD", "Aktualisieren", QStyle::SP_BrowserReload, nullptr},
};

const ButtonDefinition kTextButtons[] = {
    {"New", "Neues Dokument", QStyle::SP_FileIcon, nullptr},
    {"Open", "Dokument öffnen", QStyle::SP_DialogOpenButton, nullptr},
    {"Save", "Dokument speichern", QStyle::SP_DialogSaveButton, nullptr},
    {nullptr, nullptr, 0, nullptr},
    {"Print", "Dokument Drucken", kLettered, "Dr"},
    {"PrintPreview", "Druckvorschau", QStyle::SP_FileDialogContentsView, nullptr},
    {nullptr, nullptr, 0, nullptr},
    {"Cut", "Ausschneiden", kLettered, "Aus"},
    {"Copy", "Kopieren", kLettered, "Ko"},
    {"Paste", "Einfügen", kLettered, "Ei"},
    {nullptr, nullptr, 0, nullptr},
    {"Undo", "Rückgängig", QStyle::SP_ArrowBack, nullptr},
    {"Redo", "Wieder herstellen", QStyle::SP_ArrowForward, nullptr},
    {nullptr, nullptr, 0, nullptr},
    {"Find", "Suchen", kLettered, "Su"},
    {nullptr, nullptr, 0, nullptr},
    {"HeaderProperties", "Eigenschaften von Kopf- und Fußzeilen", kLettered, "KF"},
    {"SwitchBetweenHeaderAndFooter", "Wechseln zwischen Kopf- und Fußzeile", kLettered, "W"},
    {"GoToFirstPage", "Gehe zur erster Kopf- bzw. Fußzeile", kLettered, "1"},
    {"GoToDefault", "Gehe zur Standard Kopf- bzw. Fußzeile", kLettered, "S"},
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
        const QIcon icon = definition.standardPixmap == kLettered
                               ? shell::LetterPicture(QString::fromUtf8(definition.letters), kLetterColour)
                               : bar->style()->standardIcon(QStyle::StandardPixmap(definition.standardPixmap));
        QAction *button = bar->addAction(icon, QString());
        button->setObjectName(QString::fromUtf8(definition.key));
        button->setToolTip(QString::fromUtf8(definition.toolTip));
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
      tbarMain(createToolbar(this, QStringLiteral("tbarMain"), kMainButtons)),
      tbarTEXT1(createToolbar(this, QStringLiteral("tbarTEXT1"), kTextButtons)), tbarTEXT2(new QWidget(this))
{
    setObjectName(QStringLiteral("basisToolbar"));
    // The text editor puts its formatting bar into this place; until then it is as high as a toolbar.
    tbarTEXT2->setObjectName(QStringLiteral("tbarTEXT2"));
    auto *formatLayout = new QHBoxLayout(tbarTEXT2);
    formatLayout->setContentsMargins(0, 0, 0, 0);
    tbarTEXT2->setMinimumHeight(tbarMain->sizeHint().height());
    tbarTEXT2->hide();

    m_bars = {{QStringLiteral("tbarMain"), tbarMain},
              {QStringLiteral("tbarTEXT1"), tbarTEXT1},
              {QStringLiteral("tbarTEXT2"), tbarTEXT2}};

    connect(tbarMain, &QToolBar::actionTriggered, this, &basisToolbar::tbarMain_ButtonClick);
    connect(tbarTEXT1, &QToolBar::actionTriggered, this, &basisToolbar::tbarTEXT1_ButtonClick);
    XX_Resize();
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
            return bar.widget;
    return nullptr;
}

void basisToolbar::HideToolbars()
{
    for (const Bar &bar : m_bars)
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
        if (bar.widget->isHidden())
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
