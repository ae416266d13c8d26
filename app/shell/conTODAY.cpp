/*
 * Builds the start page, fills it from the club's root and answers its clicks. SetParentObj looks
 * up the root through the current frame and hands it to setParentObj, which stores it, sets up a
 * watch on the address table and lets XX_DataToForm write the counts, the version and the recent
 * addresses; the watch and Reload run the same fill again later. Presses on the logo and the dots
 * arrive in eventFilter, and their handlers share m_clickBuffer, which decides when the hidden box
 * appears. Positions are written in twips and pass through px before they reach a widget.
 */
#include "shell/conTODAY.h"

#include "controls/bapiADRGrid.h"
#include "controls/basisTextboxMetrics.h"
#include "pattern/TableWatch.h"
#include "platform/Dialogs.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "shell/bapiKALENDER.h"
#include "shell/basisHeader.h"
#include "shell/basisStatusbar.h"
#include "shell/basisToolbar.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/ContentFrameSettings.h"
#include "shell/ErrorSink.h"
#include "shell/fAbout.h"
#include "shell/fMDI.h"
#include "shell/ProgramPictures.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"

#include <algorithm>
#include <exception>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using controls::px;

namespace {

// Serves both as the object name of the page and as the module name in the error reports of
// guarded.
const QString conTODAYName = QStringLiteral("conTODAY");
// The order of dots that opens the hidden box, one letter for each click as passed by the imgRot,
// imgGelb and imgBlau handlers.
const QString clickCode = QStringLiteral("GRBGB");

// Runs one routine of the page; a failure is reported under the routine's name and the page stays as it was.
template <typename Routine> void guarded(const char *name, Routine &&routine)
{
    // Only exceptions derived from std::exception end here; others pass on to the caller. The
    // routine is not rolled back, so what it did before the throw remains.
    try {
        routine();
    } catch (const std::exception &e) {
        shell::ErrorSink::instance().ErrorHandling(0, QString::fromUtf8(e.what()), conTODAYName, QLatin1String(name));
    }
}

// Takes the position and size in twips and converts each of the four numbers on its own.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// Draws a filled circle with a thin white rim on a transparent square of the given size in pixels.
QPixmap dot(const QColor &colour, int size)
{
    QPixmap picture(size, size);
    // A new pixmap has undefined content, so the corners around the circle must be made
    // transparent first.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(colour);
    // The inset of half a pixel keeps the rim of width 1 inside the picture: for size 9 the
    // ellipse runs from 0.5 to 8.5 and its rim from 0 to 9.
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    return picture;
}

// The hidden picture: a night sky over a sports ground.
QPixmap hiddenPicture(const QSize &size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(10, 10, 50));
    sky.setColorAt(1, QColor(40, 60, 120));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 120, 40));
    painter.drawRect(0, size.height() * 3 / 4, size.width(), size.height() / 4);
    painter.setBrush(QColor(255, 240, 180));
    for (int i = 0; i < 40; ++i)
        painter.drawEllipse(QPoint((i * 97) % size.width(), (i * 53) % (size.height() * 2 / 3)), 2, 2);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(size.height() / 8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Kalvera"));
    return picture;
}

} // namespace

// Creates the controls at fixed places; resizeEvent later moves the calendar and sizes the tab.
// Nearly all controls get the page as parent and are deleted with it. The grid starts without one
// and gets it when it is added to the layout of its tab page. The three value labels are assigned
// only in the body, and minimumSizeHint and resizeEvent read m_lblVersion without a check.
conTODAY::conTODAY(QWidget *parent)
    : ContentControl(parent), m_shape1(new QFrame(this)), m_image1(new platform::PlainLabel(this)),
      m_imgRot(new platform::PlainLabel(this)), m_imgGelb(new platform::PlainLabel(this)),
      m_imgBlau(new platform::PlainLabel(this)), m_cmdDetails(new QPushButton(this)),
      m_kalender(new bapiKALENDER(this)), m_tab(new QTabWidget(this)), m_grid(new bapiADRGrid),
      m_txtSecretAgent(new QLineEdit(this)), m_cmdSecretAgent(new QPushButton(this)),
      m_picBild(new platform::PlainLabel(this))
{
    setObjectName(conTODAYName);

    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setGeometry(twipsRect(180, 180, 2235, 2235));
    // A corner radius of half the side turns the square frame into a disc.
    m_shape1->setStyleSheet(QStringLiteral("background-color: #c0c0c0; border-radius: %1px;").arg(px(2235) / 2));
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(twipsRect(120, 120, 2250, 2250));
    m_image1->setPixmap(shell::ProductLogo(px(2250)));
    // A label has no clicked signal, so the presses on the logo and the dots are caught by
    // eventFilter.
    m_image1->installEventFilter(this);
    const struct
    {
        QLabel *picture;
        const char *name;
        QColor colour;
        int left, top;
    } dots[] = {{m_imgRot, "imgRot", QColor(220, 0, 0), 1020, 720},
                {m_imgGelb, "imgGelb", QColor(250, 210, 0), 840, 780},
                {m_imgBlau, "imgBlau", QColor(0, 110, 230), 720, 900}};
    for (const auto &entry : dots) {
        entry.picture->setObjectName(QLatin1String(entry.name));
        entry.picture->setGeometry(twipsRect(entry.left, entry.top, 135, 135));
        entry.picture->setPixmap(dot(entry.colour, px(135)));
        entry.picture->installEventFilter(this);
        // Keeps the dot above the logo, which it overlaps: a press has to reach the dot, because a
        // press on the logo empties the click buffer.
        entry.picture->raise();
    }

    // The product name in two parts of different size, side by side.
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(15.75);
    small.setBold(true);
    QFont large = small;
    large.setPointSizeF(20.25);
    auto *name1 = new platform::PlainLabel(QStringLiteral("Kal"), this);
    name1->setObjectName(QStringLiteral("lblProductName"));
    name1->setFont(small);
    name1->setStyleSheet(QStringLiteral("color: #000080;"));
    name1->move(px(2520), px(120));
    // The second part is placed at the right end of this label, so its width must be fitted to
    // text and font before it is read.
    name1->adjustSize();
    auto *name2 = new platform::PlainLabel(QStringLiteral("vera"), this);
    name2->setObjectName(QStringLiteral("Label3"));
    name2->setFont(large);
    name2->setStyleSheet(QStringLiteral("color: #000080;"));
    name2->adjustSize();
    // Both parts share the baseline, whatever the fonts' metrics.
    name2->move(name1->x() + name1->width(), name1->y() + QFontMetrics(small).ascent() - QFontMetrics(large).ascent());

    label(QStringLiteral("Label7"), QStringLiteral("Programmversion:"), 2520, 1020, 2115);
    // Wider than the other values: "2.0 (Revision 35)" must fit.
    m_lblVersion = label(QStringLiteral("lblVersion"), QString(), 4740, 1020, 2700);
    m_cmdDetails->setObjectName(QStringLiteral("cmdDetails"));
    m_cmdDetails->setText(QStringLiteral("Details"));
    m_cmdDetails->setGeometry(twipsRect(4740, 1320, 795, 315));
    connect(m_cmdDetails, &QPushButton::clicked, this, [this] { cmdDetails_Click(); });
    label(QStringLiteral("Label5"), QStringLiteral("Anzahl Kontakte:"), 2520, 1800, 2115);
    m_lblAnzahlKontakte = label(QStringLiteral("lblAnzahlKontakte"), QString(), 4740, 1800, 1335);
    label(QStringLiteral("Label1"), QStringLiteral("Anzahl Mitglieder:"), 2520, 2100, 2115);
    m_lblAnzahlMitglieder = label(QStringLiteral("lblAnzahlMitglieder"), QString(), 4740, 2100, 1335);

    m_kalender->move(px(8940), px(60));

    m_tab->setObjectName(QStringLiteral("C1Tab"));
    m_tab->setGeometry(twipsRect(60, 2640, 11355, 3915));
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(px(45), px(45), px(45), px(45));
    m_grid->setObjectName(QStringLiteral("bapiADRGridRecent"));
    pageLayout->addWidget(m_grid);
    m_tab->addTab(page, QStringLiteral("Zuletzt bearbeitete Adressen"));
    connect(m_grid, &bapiADRGrid::DblClick, this, [this](int position) { bapiADRGridRecent_DblClick(position); });

    m_txtSecretAgent->setObjectName(QStringLiteral("txtSecretAgent"));
    // The box lies over the upper part of the logo and stays hidden until colourClicked has seen
    // the whole code.
    m_txtSecretAgent->setGeometry(twipsRect(180, 180, 1695, 255));
    m_txtSecretAgent->setVisible(false);
    m_cmdSecretAgent->setObjectName(QStringLiteral("cmdSecretAgent"));
    m_cmdSecretAgent->setText(QStringLiteral("OK"));
    m_cmdSecretAgent->setGeometry(twipsRect(1920, 180, 375, 255));
    m_cmdSecretAgent->setVisible(false);
    connect(m_cmdSecretAgent, &QPushButton::clicked, this, [this] { cmdSecretAgent_Click(); });
    m_picBild->setObjectName(QStringLiteral("picBild"));
    m_picBild->resize(px(10800), px(8625));
    m_picBild->setVisible(false);

    setReadOnly(true);
}

conTODAY::~conTODAY() = default;

// Creates a text label of fixed height as a child of the page. The page owns it, so callers that
// never change the text can drop the pointer.
QLabel *conTODAY::label(const QString &name, const QString &text, int leftTwips, int topTwips, int widthTwips)
{
    auto *result = new platform::PlainLabel(text, this);
    result->setObjectName(name);
    result->setGeometry(twipsRect(leftTwips, topTwips, widthTwips, 255));
    return result;
}

// Splits at the dots and takes the first three parts: "2.0.35" becomes "2.0 (Revision 35)". A
// fourth part is dropped, and a missing one comes out empty, as in "2.0 (Revision )".
QString conTODAY::VersionText(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    return parts.value(0) + QLatin1Char('.') + parts.value(1) + QStringLiteral(" (Revision ") + parts.value(2) +
           QLatin1Char(')');
}

void conTODAY::SetParentObj()
{
    guarded("SetParentObj", [this] {
        fMDI *frame = shell::CurrentFrame();
        // Without a frame or an open club nullptr is passed on, which drops the stored root and
        // its watch but leaves the texts standing.
        clsDatenbank *club = frame ? frame->Datenbank() : nullptr;
        setParentObj(club ? club->Application() : nullptr);
    });
}

// The root is held in a QPointer, so this turns to nullptr by itself once the root is deleted.
QObject *conTODAY::ParentObj() const
{
    return m_root;
}

void conTODAY::setParentObj(QObject *value)
{
    guarded("ParentObj (Set)", [this, value] {
        // The cast yields nullptr for a null value as well as for an object of another class.
        m_root = qobject_cast<clsApplication *>(value);
        // The old watch goes first, so that two watches never refresh the page side by side. The
        // pointer is reset because the return below may leave it without a successor, and the next
        // call would delete it again.
        delete m_storedRows;
        m_storedRows = nullptr;
        if (!m_root)
            return;
        // The counts and the recent addresses follow what is stored, by this window or another.
        m_storedRows = new pattern::TableWatch(
            m_root->context(), {QStringLiteral("ADRESSEN")}, [this] { XX_DataToForm(); }, this);
        // Shows the values at once instead of waiting for the first change to the table.
        XX_DataToForm();
    });
}

// The fill reports its own std exceptions and does not pass them on, so the wait indicator is
// taken down after a failed fill too.
void conTODAY::Reload()
{
    platform::ShowBitteWarten();
    XX_DataToForm();
    platform::HideBitteWarten();
}

void conTODAY::XX_DataToForm()
{
    // The watch or Reload may call this while no root is set or after it was deleted; the page
    // then keeps its last values.
    if (!m_root)
        return;
    // The values are written one after the other: if one query throws, the labels before it
    // already show new values and those after it keep the old ones.
    guarded("XX_DataToForm", [this] {
        m_lblAnzahlKontakte->setText(QString::number(m_root->AnzahlKontakte()));
        m_lblAnzahlMitglieder->setText(QString::number(m_root->AnzahlMitglieder()));
        m_lblVersion->setText(VersionText(kalvera::AppTavoro()->Version()));
        m_grid->setParentObj(m_root->AdressenRecent());
    });
}

void conTODAY::ApplyMenu(qint16 ProgKey)
{
    guarded("ApplyMenu", [ProgKey] { shell::ApplyViewOnlyMenu(ProgKey); });
}

void conTODAY::ApplyStatusbar()
{
    // The start page shows the names as the root holds them; the other member programs in capitals.
    guarded("ApplyStatusbar", [this] { shell::ApplyMemberStatusbar(m_root); });
}

// Appends the letter of a clicked dot and opens the box once the buffer equals the code. The
// clicks G, R, B, G, B let it grow from "G" to "GRBGB", and only the fifth gets past the
// comparison.
void conTODAY::colourClicked(QChar letter)
{
    QApplication::beep();
    m_clickBuffer += letter;
    // The whole buffer is compared, not its end, so after a wrong letter no further dot can
    // complete the code until a click on the logo empties the buffer.
    if (m_clickBuffer != clickCode)
        return;
    m_txtSecretAgent->setVisible(true);
    m_cmdSecretAgent->setVisible(true);
    m_txtSecretAgent->raise();
    m_cmdSecretAgent->raise();
    m_txtSecretAgent->setFocus();
    // The next code has to start from its first letter again.
    m_clickBuffer.clear();
    // The picture belongs to a code completed on the red dot.
    if (letter == QLatin1Char('R')) {
        m_picBild->setGeometry((width() - px(10800)) / 2, px(440), px(10800), px(8625));
        if (m_picBild->pixmap().size() != m_picBild->size())
            m_picBild->setPixmap(hiddenPicture(m_picBild->size()));
        m_picBild->setVisible(true);
        m_picBild->raise();
    }
}

void conTODAY::imgRot_Click()
{
    colourClicked(QLatin1Char('R'));
}

void conTODAY::imgGelb_Click()
{
    colourClicked(QLatin1Char('G'));
}

void conTODAY::imgBlau_Click()
{
    colourClicked(QLatin1Char('B'));
}

// Hides the box and discards the letters collected so far, which makes the logo the way to start
// over after a wrong dot.
void conTODAY::Image1_Click()
{
    m_txtSecretAgent->setVisible(false);
    m_cmdSecretAgent->setVisible(false);
    m_clickBuffer.clear();
}

void conTODAY::cmdSecretAgent_Click()
{
    // The words of the box belong to the debug console's melodies; without sound this build knows none, so "OK"
    // only closes the box.
    m_txtSecretAgent->setVisible(false);
    m_cmdSecretAgent->setVisible(false);
    m_picBild->setVisible(false);
}

void conTODAY::cmdDetails_Click()
{
    guarded("cmdDetails_Click", [this] {
        // The dialog finds the club through the current frame by itself and lives only for the
        // length of this call.
        fAbout about(this);
        platform::ShowModal(about);
    });
}

// The position goes unused, because ShowProperties is called on the grid without one.
void conTODAY::bapiADRGridRecent_DblClick(int /*Position*/)
{
    guarded("bapiADRGridRecent_DblClick", [this] { m_grid->ShowProperties(); });
}

bool conTODAY::eventFilter(QObject *watched, QEvent *event)
{
    // A double click arrives in place of the second press: the dots count presses, as a click is counted once.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // Both event types checked above are delivered as QMouseEvent, so the cast holds. Presses
        // of other buttons fall through to the base class.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            if (watched == m_image1) {
                Image1_Click();
                return true;
            }
            // The logo has already reacted to both event types; on a dot the second press of a
            // double click is passed on and adds no letter.
            if (event->type() == QEvent::MouseButtonPress) {
                if (watched == m_imgRot)
                    imgRot_Click();
                else if (watched == m_imgGelb)
                    imgGelb_Click();
                else if (watched == m_imgBlau)
                    imgBlau_Click();
                else
                    return QWidget::eventFilter(watched, event);
                // Returning true ends the event here, so the label itself never sees a press that
                // was handled.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Gives the width at which resizeEvent can just keep calendar and texts apart. With the version
// label ending at 500, a margin of 4 and a calendar 200 wide it is 708; there the right-hand
// place, 708 - 200 - 4, equals the end of the texts, 500 + 4. The height of 0 demands nothing.
QSize conTODAY::minimumSizeHint() const
{
    // The texts and, beside them, the calendar.
    return {m_lblVersion->geometry().right() + 2 * px(60) + m_kalender->width(), 0};
}

void conTODAY::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int margin = px(60);
    // The calendar keeps to the right edge, but never comes over the texts (the page is never narrower than both).
    const int textsEnd = m_lblVersion->geometry().right() + margin;
    m_kalender->move(std::max(textsEnd, width() - m_kalender->width() - margin), m_kalender->y());
    // The tab fills the rest of the page down to the margins. On a page smaller than its own
    // offset the difference turns negative and is held at 0.
    m_tab->resize(std::max(0, width() - m_tab->x() - margin), std::max(0, height() - m_tab->y() - margin));
}
