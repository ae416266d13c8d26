/*
 * Shows keyed text panels in a status bar and lays two boxes over the message panel, a wait box
 * and a progress strip. Texts go through setPanel into the labels of m_panels, which PanelText
 * reads back; client and fiscal year are joined from there into the header's sub-text, once
 * setHeader has supplied a header. The boxes are not part of the status bar's layout, so
 * placeOverlays fits them to the message panel whenever this widget or that panel changes size.
 * One timer moves the progress block, another renews the date.
 */
#include "shell/basisStatusbar.h"

#include "controls/basisTextboxMetrics.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "shell/basisHeader.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QTimer>

namespace {

// The window layout, designed in twips.
constexpr int kOverlayLeft = controls::px(15);
constexpr int kOverlayDown = controls::px(45);
constexpr int kOverlayNarrower = controls::px(60);
// 100 twips a step.
constexpr int kBlockStep = 7;
constexpr int kProgressIntervalMs = 25;
// The date panel follows midnight within a minute.
constexpr int kDateIntervalMs = 60 * 1000;

// The key serves as object name and as key in m_panels. The least width is in pixels.
struct PanelDefinition
{
    const char *key;
    const char *toolTip;
    int minimumWidth;
};

// In the order shown; the message panel takes the room the others leave.
const PanelDefinition kPanelDefinitions[] = {
    {"MESSAGE", "", 0},        {"MANDANT", "Mandant", 160},    {"BUCHUNGSJAHR", "Buchungsjahr", 70},
    {"USER", "Benutzer", 100}, {"DATABASE", "Datenbank", 160}, {"DATE", "Datum", 75},
};

} // namespace

// The panels have to be in m_panels before refreshDate and UserControl_Resize run: setPanel passes
// over unknown keys in silence, and placeOverlays uses the MESSAGE panel without testing for it.
basisStatusbar::basisStatusbar(QWidget *parent)
    : QWidget(parent), m_statusBar(new QStatusBar(this)), picBitteWarten(new QFrame(this)),
      Label1(new platform::PlainLabel(picBitteWarten)), picProgressbar(new QFrame(this)),
      shpProgressbar(new platform::PlainLabel(picProgressbar)), timProgressbar(new QTimer(this)),
      m_dateTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("basisStatusbar"));
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    for (const PanelDefinition &definition : kPanelDefinitions) {
        const QString key = QString::fromUtf8(definition.key);
        auto *panel = new platform::PlainLabel(m_statusBar);
        panel->setObjectName(key);
        panel->setToolTip(platform::plainToolTip(QString::fromUtf8(definition.toolTip)));
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        panel->setMinimumWidth(definition.minimumWidth);
        // Stretch 1 gives the message panel the spare width; the others, with 0, keep to what
        // their text and least width need.
        m_statusBar->addWidget(panel, key == QLatin1String("MESSAGE") ? 1 : 0);
        m_panels.insert(key, panel);
        panel->installEventFilter(this);
    }

    picBitteWarten->setObjectName(QStringLiteral("picBitteWarten"));
    picBitteWarten->setFrameStyle(QFrame::Box | QFrame::Plain);
    picBitteWarten->setAutoFillBackground(true);
    picBitteWarten->setStyleSheet(QStringLiteral("QFrame#picBitteWarten { background: #fff3b0; }"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("BITTE WARTEN"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont waitFont = Label1->font();
    waitFont.setBold(true);
    Label1->setFont(waitFont);
    picBitteWarten->hide();

    picProgressbar->setObjectName(QStringLiteral("picProgressbar"));
    picProgressbar->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    shpProgressbar->setObjectName(QStringLiteral("shpProgressbar"));
    shpProgressbar->setAutoFillBackground(true);
    shpProgressbar->setStyleSheet(QStringLiteral("background: #2f6fb5;"));
    shpProgressbar->installEventFilter(this);
    picProgressbar->hide();

    timProgressbar->setObjectName(QStringLiteral("timProgressbar"));
    timProgressbar->setInterval(kProgressIntervalMs);
    connect(timProgressbar, &QTimer::timeout, this, &basisStatusbar::timProgressbar_Timer);

    refreshDate();
    m_dateTimer->setInterval(kDateIntervalMs);
    connect(m_dateTimer, &QTimer::timeout, this, &basisStatusbar::refreshDate);
    m_dateTimer->start();

    setFixedHeight(m_statusBar->sizeHint().height());
    UserControl_Resize();
}

void basisStatusbar::Message(const QString &value)
{
    setPanel(QStringLiteral("MESSAGE"), value);
}

void basisStatusbar::User(const QString &value)
{
    setPanel(QStringLiteral("USER"), value);
}

void basisStatusbar::Database(const QString &value)
{
    setPanel(QStringLiteral("DATABASE"), value);
}

// The sub-text is built from the value as given and the year already in its panel: "Muster" and
// "2024" give "Muster - BJ: 2024", which the header puts in capitals. Without a year the client
// stands alone. Buchungsjahr does the same from the other side, so the two may be called in either
// order.
void basisStatusbar::Mandant(const QString &value)
{
    setPanel(QStringLiteral("MANDANT"), value.toUpper());
    const QString year = PanelText(QStringLiteral("BUCHUNGSJAHR"));
    setSubText(year.isEmpty() ? value : value + QStringLiteral(" - BJ: ") + year);
}

void basisStatusbar::Buchungsjahr(const QString &value)
{
    setPanel(QStringLiteral("BUCHUNGSJAHR"), value);
    const QString client = PanelText(QStringLiteral("MANDANT"));
    setSubText(client.isEmpty() ? value : client + QStringLiteral(" - BJ: ") + value);
}

void basisStatusbar::ShowStatusbar()
{
    m_statusBar->show();
    picProgressbar->hide();
    // Parks the block just outside the left edge of the strip, so that the next run starts from
    // there.
    shpProgressbar->move(-shpProgressbar->width(), 0);
    timProgressbar->stop();
    picBitteWarten->hide();
}

void basisStatusbar::ShowProgressbar()
{
    // Sizes come first, because the starting position below depends on the block's current width.
    // The direction of the last run is kept: if it was left, the first step takes the block past
    // the left limit and turns it to the right.
    UserControl_Resize();
    m_statusBar->show();
    picProgressbar->show();
    picProgressbar->raise();
    shpProgressbar->move(-shpProgressbar->width(), 0);
    timProgressbar->start();
}

void basisStatusbar::ShowBitteWarten()
{
    picBitteWarten->show();
    picBitteWarten->raise();
    // Painted at once: the work that shows the box keeps the event loop waiting until it is done.
    picBitteWarten->repaint();
}

void basisStatusbar::HideBitteWarten()
{
    picBitteWarten->hide();
}

// The lookup adds no entry for an unknown key; it gives a null pointer, which becomes the empty
// text.
QString basisStatusbar::PanelText(const QString &key) const
{
    const QLabel *panel = m_panels.value(key);
    return panel ? panel->text() : QString();
}

// isHidden tells whether the box itself was hidden, so the answer also holds while the main window
// is not on the screen.
bool basisStatusbar::BitteWartenVisible() const
{
    return !picBitteWarten->isHidden();
}

bool basisStatusbar::ProgressbarVisible() const
{
    return !picProgressbar->isHidden();
}

void basisStatusbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

bool basisStatusbar::eventFilter(QObject *watched, QEvent *event)
{
    // A press of any mouse button on the block counts as a click, and the event goes no further.
    if (watched == shpProgressbar && event->type() == QEvent::MouseButtonPress) {
        shpProgressbar_Click();
        return true;
    }
    // The status bar lays its panels out on its own schedule; the boxes over the message panel follow it.
    if (watched == m_panels.value(QStringLiteral("MESSAGE")) && event->type() == QEvent::Resize)
        placeOverlays();
    return QWidget::eventFilter(watched, event);
}

// The final placeOverlays is needed even though the layout may already have triggered it through
// eventFilter: that happens only when the message panel's size really changes.
void basisStatusbar::UserControl_Resize()
{
    const int barHeight = m_statusBar->sizeHint().height();
    m_statusBar->setGeometry(0, 0, width(), barHeight);
    // The panels' widths are only known once the bar's layout has run.
    if (QLayout *layout = m_statusBar->layout())
        layout->activate();
    placeOverlays();
}

// Moves only the boxes and never the message panel, so calling it from that panel's resize event
// starts no loop.
void basisStatusbar::placeOverlays()
{
    const int barHeight = m_statusBar->height();
    const int messageWidth = m_panels.value(QStringLiteral("MESSAGE"))->width();

    // The strip and the wait box lie over the message panel.
    const int overlayHeight = qMax(10, barHeight - 8);
    // A bar 24 pixels high gives boxes of 16, centred at 4 and then lowered by kOverlayDown.
    const int overlayTop = (barHeight - overlayHeight) / 2 + kOverlayDown;
    const int overlayWidth = qMax(0, messageWidth - kOverlayNarrower);
    picProgressbar->setGeometry(kOverlayLeft, overlayTop, overlayWidth, overlayHeight);
    // The block is a quarter of the strip: 100 pixels for a strip of 400.
    shpProgressbar->resize(overlayWidth / 4, overlayHeight);
    // The wait box shows its words whole, also where long texts in the other panels leave the message panel narrow.
    const QSize waitText = Label1->minimumSizeHint();
    // kOverlayNarrower is taken off here and added again to the box below, so with enough room the
    // wait box is as wide as the strip. The label keeps half of it free on each side.
    const int waitWidth = qMax(overlayWidth - kOverlayNarrower, waitText.width());
    const int waitHeight = qMax(overlayHeight, waitText.height());
    picBitteWarten->setGeometry(kOverlayLeft, overlayTop, waitWidth + kOverlayNarrower, waitHeight);
    Label1->setGeometry(kOverlayNarrower / 2, 0, waitWidth, waitHeight);
}

void basisStatusbar::timProgressbar_Timer()
{
    const int left = shpProgressbar->x() + (m_movingLeft ? -kBlockStep : kBlockStep);
    shpProgressbar->move(left, shpProgressbar->y());
    if (left > picProgressbar->width())
        m_movingLeft = true;
    if (left + shpProgressbar->width() < picProgressbar->x())
        m_movingLeft = false;
    // A long operation that drives the strip gives the window its events here.
    QCoreApplication::processEvents();
}

void basisStatusbar::shpProgressbar_Click()
{
    platform::MsgBox(QStringLiteral("Getroffen! :-)"), platform::vbInformation, QString());
}

void basisStatusbar::setPanel(const QString &key, const QString &text)
{
    if (QLabel *panel = m_panels.value(key))
        panel->setText(text);
}

// Runs once in the constructor, so the date is there before the timer's first minute is over.
void basisStatusbar::refreshDate()
{
    setPanel(QStringLiteral("DATE"), platform::today().toString(QStringLiteral("dd.MM.yyyy")));
}

// m_header turns null when the header is destroyed; the panels go on working without it.
void basisStatusbar::setSubText(const QString &text)
{
    if (m_header)
        m_header->setSubText(text);
}
