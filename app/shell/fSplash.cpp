/*
 * Paints its two day pictures in code, lays out the window, then decides once, during
 * construction, whether one of them is to be seen. ShowPictures compares today with PictureDay by
 * index, so the array of pictures and the days must keep the same order. The constructor also
 * starts a single-shot timer, so the three seconds count from construction and not from the first
 * display. The timer and a key press both end in accept(), which closes the dialog with the
 * accepted result.
 */
#include "shell/fSplash.h"

#include "platform/Clock.h"
#include "platform/PlainText.h"
#include "shell/clsApp.h"
#include "shell/ErrorSink.h"
#include "shell/ProgramPictures.h"
#include "shell/Startup.h"

#include <exception>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString fSplashName = QStringLiteral("fSplash");
constexpr int pictureSize = 64;

// A fir tree with a star, for Christmas Eve.
QPixmap christmasTree()
{
    QPixmap picture(pictureSize, pictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 70, 30));
    painter.drawRect(28, 50, 8, 12);
    painter.setBrush(QColor(20, 120, 40));
    // The tiers overlap, so the tree has no gaps: their tops lie at 8, 20 and 32, their bases 20
    // lower at 28, 40 and 52, and their widths grow from 24 to 36 and 48. The last base reaches 2
    // below the trunk's top at 50.
    for (int tier = 0; tier < 3; ++tier) {
        const int top = 8 + tier * 12;
        const int half = 12 + tier * 6;
        painter.drawPolygon(QPolygon({QPoint(32, top), QPoint(32 - half, top + 20), QPoint(32 + half, top + 20)}));
    }
    painter.setBrush(QColor(240, 200, 0));
    painter.drawEllipse(QPoint(32, 7), 5, 5);
    return picture;
}

// Rockets bursting in the night sky, for New Year's Eve.
QPixmap fireworks()
{
    QPixmap picture(pictureSize, pictureSize);
    picture.fill(QColor(20, 20, 60));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const struct
    {
        QPoint centre;
        QColor colour;
    } bursts[] = {{{22, 22}, QColor(255, 80, 80)}, {{44, 30}, QColor(255, 220, 60)}, {{28, 46}, QColor(120, 200, 255)}};
    for (const auto &burst : bursts) {
        painter.setPen(QPen(burst.colour, 2));
        for (int ray = 0; ray < 8; ++ray) {
            QLineF line(burst.centre, burst.centre + QPointF(10, 0));
            // setAngle turns the line about its start and keeps its length of 10, so the eight
            // rays end on a circle around the centre, 45 degrees apart.
            line.setAngle(ray * 45.0);
            painter.drawLine(line);
        }
    }
    return picture;
}

} // namespace

QString fSplash::PictureDay(int index)
{
    // An index other than 0 gives the second day; the text has the two-digit form that
    // ShowPictures makes of the date.
    return index == 0 ? QStringLiteral("24.12") : QStringLiteral("31.12");
}

fSplash::fSplash(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_lblVersion(new platform::PlainLabel(this)),
      m_timer(new QTimer(this))
{
    setObjectName(fSplashName);
    setFixedSize(420, 240);
    // The lines that frame the window, which has no frame of its own.
    setStyleSheet(QStringLiteral("fSplash { border: 1px solid #000080; background: white; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    auto *product = new platform::PlainLabel(QStringLiteral("Kalvera"), this);
    product->setObjectName(QStringLiteral("lblProductName"));
    QFont title(QStringLiteral("Arial"), 24, QFont::Bold);
    product->setFont(title);
    product->setStyleSheet(QStringLiteral("color: #000080;"));
    product->setAlignment(Qt::AlignRight);
    auto *subtitle = new platform::PlainLabel(QStringLiteral("Die Vereinsverwaltung"), this);
    subtitle->setAlignment(Qt::AlignRight);
    auto *names = new QVBoxLayout;
    names->addWidget(product);
    names->addWidget(subtitle);
    names->addStretch();
    auto *logo = new platform::PlainLabel(this);
    logo->setObjectName(QStringLiteral("picLogo"));
    logo->setPixmap(shell::ProductLogo(96));
    auto *top = new QHBoxLayout;
    top->addWidget(logo);
    top->addLayout(names, 1);
    layout->addLayout(top);
    layout->addStretch();
    auto *contact =
        new platform::PlainLabel(QStringLiteral("Kalvera Software\n"
                                                "Support im Internet: support.kalvera.example\n"
                                                "Hotline: Montag bis Freitag, 9 bis 12 Uhr und 14 bis 17 Uhr"),
                                 this);
    contact->setObjectName(QStringLiteral("lblKontakt"));
    layout->addWidget(contact);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(m_lblVersion);

    const QPixmap pictures[PictureCount] = {christmasTree(), fireworks()};
    for (int i = 0; i < PictureCount; ++i) {
        m_pictures[i] = new platform::PlainLabel(this);
        m_pictures[i]->setObjectName(QStringLiteral("picTag%1").arg(i));
        m_pictures[i]->setPixmap(pictures[i]);
        // Placed by hand and in no layout, so the picture lies over the window's corner without
        // moving the other labels.
        m_pictures[i]->setGeometry(0, 0, pictureSize, pictureSize);
        m_pictures[i]->setVisible(false);
    }

    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(3000);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &fSplash::Timer_Timer);

    // A std::exception here goes to the error sink and does not leave the constructor, so the
    // timer below still starts and the window can close itself.
    try {
        // The program calls itself by major and minor version only.
        const QStringList version = kalvera::AppTavoro()->Version().split(QLatin1Char('.'));
        // value() gives an empty text for a missing part: "2.5.17" becomes "Version 2.5", and "2"
        // becomes "Version 2.".
        m_lblVersion->setText(QStringLiteral("Version ") + version.value(0) + QLatin1Char('.') + version.value(1));
        // The state is asked of the keyboard itself, since no key event need have reached the
        // program yet.
        ShowPictures(QGuiApplication::queryKeyboardModifiers(), platform::today());
    } catch (const std::exception &e) {
        shell::ErrorSink::instance().ErrorHandling(0, QString::fromUtf8(e.what()), fSplashName,
                                                   QStringLiteral("Form_Load"));
    }
    m_timer->start();
}

fSplash::~fSplash() = default;

void fSplash::ShowPictures(Qt::KeyboardModifiers modifiers, const QDate &today)
{
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const QString day = today.toString(QStringLiteral("dd.MM"));
    for (int i = 0; i < PictureCount; ++i) {
        m_pictures[i]->setVisible(shift && day == PictureDay(i));
        m_pictures[i]->raise();
    }
}

void fSplash::Timer_Timer()
{
    m_timer->stop();
    accept();
}

void fSplash::keyPressEvent(QKeyEvent *event)
{
    // Not passed on to QDialog, whose own handling of Escape would reject the dialog: Escape too
    // ends the splash as accepted.
    event->accept();
    m_timer->stop();
    accept();
}

void fSplash::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The window has no title bar: a dark line frames it.
    QPainter painter(this);
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    // Inset by 1 because a pen 2 wide straddles the outline: at 420 wide it covers columns 0 and 1
    // and columns 418 and 419, so no part of the line is cut off.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
