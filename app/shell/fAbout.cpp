/*
 * Builds the about box with its three tabs and fills in the versions and the club's name. The
 * constructor creates the pages first and then calls fillVersions, which writes into the list and
 * the label those pages made; setDatenbank runs the same fill for another club. A timer steps
 * m_telefon on and shows the one telephone picture that belongs to it, until the close button
 * stops it.
 */
#include "shell/fAbout.h"

#include "platform/FileVersion.h"
#include "platform/PlainText.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/ErrorSink.h"
#include "shell/fMDI.h"
#include "shell/Startup.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

#include <exception>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString fAboutName = QStringLiteral("fAbout");
// Side length in pixels of each telephone picture and of the box that holds them.
constexpr int telefonSize = 48;

// A desk telephone; from the first picture on, sound waves beside the handset, one ring more per picture.
QPixmap telefon(int rings)
{
    QPixmap picture(telefonSize, telefonSize);
    // The pixmap starts with undefined content, and everything beside the telephone has to stay
    // transparent.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(200, 30, 30));
    painter.drawRoundedRect(QRectF(10, 26, 28, 16), 3, 3);
    painter.drawRoundedRect(QRectF(8, 16, 32, 8), 4, 4);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(24, 34), 5, 5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    for (int ring = 0; ring < rings; ++ring) {
        const qreal radius = 6 + ring * 5;
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The left arc therefore runs from 120 to 240 degrees and the right one from -60 to 60,
        // each curving away from the telephone.
        painter.drawArc(QRectF(2 - radius / 2, 20 - radius, radius, radius * 2), 120 * 16, 120 * 16);
        painter.drawArc(QRectF(46 - radius / 2, 20 - radius, radius, radius * 2), -60 * 16, 120 * 16);
    }
    return picture;
}

// Puts no blank between name and version, so the name must bring its own at the end:
// "ZR_TAVORO.DLL " and "2.0.35" give "ZR_TAVORO.DLL 2.0.35 (folder)".
QString versionLine(const QString &name, const QString &version, const QString &folder)
{
    return name + version + QStringLiteral(" (") + folder + QLatin1Char(')');
}

// The program calls itself and its libraries by major.minor.revision; the file versions carry four parts.
QString shortVersion(const QString &fileVersion)
{
    return fileVersion.split(QLatin1Char('.')).mid(0, 3).join(QLatin1Char('.'));
}

// Gives nullptr when there is no current frame, which fillVersions accepts as no club.
clsDatenbank *frameClub()
{
    fMDI *frame = shell::CurrentFrame();
    return frame ? frame->Datenbank() : nullptr;
}

} // namespace

// Takes the club of the current frame. A caller without a club has to pass a typed pointer, since
// a bare nullptr fits both constructors equally well and does not compile.
fAbout::fAbout(QWidget *parent) : fAbout(frameClub(), parent) {}

// The club is only referred to, never owned here, and it is read again whenever the list is
// filled. A std exception during the fill is reported inside fillVersions, so the dialog still
// opens with the lines it got.
fAbout::fAbout(clsDatenbank *club, QWidget *parent)
    : QDialog(parent), m_tabInfo(new QTabWidget(this)),
      m_cmdAbbrechen(new QPushButton(QStringLiteral("Schließen"), this)), m_timer1(new QTimer(this))
{
    setObjectName(fAboutName);
    setWindowTitle(QStringLiteral("Info über"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *product = new platform::PlainLabel(QStringLiteral("Kalvera"), this);
    product->setObjectName(QStringLiteral("lblProductName"));
    product->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    product->setStyleSheet(QStringLiteral("color: #000080;"));
    layout->addWidget(product);

    m_tabInfo->setObjectName(QStringLiteral("tabInfo"));
    m_tabInfo->addTab(supportPage(), QStringLiteral("Support"));
    m_tabInfo->addTab(versionsPage(), QStringLiteral("Versionen"));
    m_tabInfo->addTab(generalPage(), QStringLiteral("Allgemein"));
    layout->addWidget(m_tabInfo);

    m_cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdAbbrechen);
    layout->addLayout(buttons);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &fAbout::cmdAbbrechen_Click);

    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // With three pictures at 200 milliseconds each, one round of the telephone takes 600
    // milliseconds.
    m_timer1->setInterval(200);
    connect(m_timer1, &QTimer::timeout, this, &fAbout::Timer1_Timer);

    // Must come after the three pages are built, because fillVersions uses m_lstVersionen and
    // m_lblVerein without a check.
    m_club = club;
    fillVersions();
    m_timer1->start();
}

fAbout::~fAbout() = default;

// Stacks all telephone pictures at the same spot and shows only the one at m_telefon, so
// Timer1_Timer merely switches visibility and draws nothing. The page has no parent until addTab
// takes it over, as with the other two pages.
QWidget *fAbout::supportPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pageSupport"));
    auto *layout = new QHBoxLayout(page);
    auto *pictures = new QWidget(page);
    // The pictures are placed by hand without a layout, so the box cannot derive a size from them
    // and would get no room of its own.
    pictures->setFixedSize(telefonSize, telefonSize);
    for (int i = 0; i < TelefonCount; ++i) {
        m_imgTelefon[i] = new platform::PlainLabel(pictures);
        m_imgTelefon[i]->setObjectName(QStringLiteral("imgTelefon%1").arg(i));
        m_imgTelefon[i]->setPixmap(telefon(i));
        m_imgTelefon[i]->setGeometry(0, 0, telefonSize, telefonSize);
        m_imgTelefon[i]->setVisible(i == m_telefon);
    }
    layout->addWidget(pictures, 0, Qt::AlignTop);
    auto *text =
        new platform::PlainLabel(QStringLiteral("Sie haben Fragen zu Kalvera? Unser Support hilft Ihnen gern.\n\n"
                                                "Antworten auf häufige Fragen, Programmaktualisierungen und ein "
                                                "Kontaktformular finden Sie auf unserer Support-Seite "
                                                "support.kalvera.example.\n\n"
                                                "Unsere Hotline erreichen Sie\n"
                                                "Montag bis Donnerstag von 9 bis 12 Uhr und von 14 bis 17 Uhr,\n"
                                                "Freitag von 9 bis 13 Uhr.\n\n"
                                                "Bitte halten Sie bei Anrufen Ihre Programmversion bereit."),
                                 page);
    text->setObjectName(QStringLiteral("lblSupport"));
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    return page;
}

// Creates the list empty; its lines come from fillVersions.
QWidget *fAbout::versionsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pageVersionen"));
    auto *layout = new QVBoxLayout(page);
    m_lstVersionen = new QListWidget(page);
    m_lstVersionen->setObjectName(QStringLiteral("lstVersionen"));
    layout->addWidget(m_lstVersionen);
    m_cmdMSInfo = new QPushButton(QStringLiteral("Systeminformationen"), page);
    m_cmdMSInfo->setObjectName(QStringLiteral("cmdMSInfo"));
    // There is no system information program to start on every platform the program runs on.
    m_cmdMSInfo->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdMSInfo);
    layout->addLayout(buttons);
    return page;
}

QWidget *fAbout::generalPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pageAllgemein"));
    auto *layout = new QVBoxLayout(page);
    auto *publisher = new platform::PlainLabel(QStringLiteral("Kalvera Software\n"
                                                              "Software für Vereine und Verbände\n\n"
                                                              "Internet: www.kalvera.example\n"
                                                              "Support: support.kalvera.example"),
                                               page);
    publisher->setObjectName(QStringLiteral("lblHersteller"));
    layout->addWidget(publisher);
    layout->addSpacing(12);
    auto *licence = new platform::PlainLabel(QStringLiteral("Dieses Programm wird verwendet von:"), page);
    layout->addWidget(licence);
    // Stays empty until fillVersions has read the club's name.
    m_lblVerein = new platform::PlainLabel(page);
    m_lblVerein->setObjectName(QStringLiteral("lblVerein"));
    m_lblVerein->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    layout->addWidget(m_lblVerein);
    layout->addStretch();
    return page;
}

void fAbout::setDatenbank(clsDatenbank *club)
{
    m_club = club;
    fillVersions();
}

// Lists the program, then the club's libraries one by one, and sets the club's name last. Each
// early return keeps the lines added so far but leaves the name empty: without a print spooler,
// for example, three lines are listed and no name is shown.
void fAbout::fillVersions()
{
    // Both are emptied first, so a second call does not double the lines or keep the name of the
    // previous club.
    m_lstVersionen->clear();
    m_lblVerein->clear();
    // An exception has the same effect as an early return: the lines already added stay in the
    // list.
    try {
        m_lstVersionen->addItem(versionLine(QStringLiteral("Kalvera.EXE "), kalvera::AppTavoro()->Version(),
                                            QCoreApplication::applicationDirPath()));
        if (!m_club)
            return;
        // A root that cannot be created ends the list here; its failure was reported where it happened.
        clsApplication *root = m_club->Application();
        if (!root)
            return;
        m_lstVersionen->addItem(versionLine(QStringLiteral("ZR_TAVORO.DLL "), root->VERSION(), root->AppPath()));
        // The database layer carries no version of its own: its file's version and the folder it lies in.
        if (!root->MITGL_DBLayer())
            return;
        m_lstVersionen->addItem(versionLine(QStringLiteral("ZR_DBLAYER.DLL "),
                                            shortVersion(platform::GetDateiVersion(QStringLiteral("zr_dblayer.dll"))),
                                            platform::programFolder()));
        // Asked for only after the database layer is known to exist, so a club without that layer
        // never gets here.
        clsDruckspooler *spooler = m_club->Drucker();
        if (!spooler)
            return;
        m_lstVersionen->addItem(
            versionLine(QStringLiteral("ZR_DRUCKSPOOLER.DLL "), spooler->Version(), spooler->AppPath()));

        const auto settings = root->Einstellungen();
        const auto first = settings ? settings->Item(1) : nullptr;
        // Missing settings or a missing first entry give an empty name, not an error.
        m_lblVerein->setText(first ? first->Verein() : QString());
    } catch (const std::exception &e) {
        shell::ErrorSink::instance().ErrorHandling(0, QString::fromUtf8(e.what()), fAboutName,
                                                   QStringLiteral("Form_Load"));
    }
}

// Steps to the next picture and wraps after the last: from 2 the sum 3 leaves the remainder 0.
void fAbout::Timer1_Timer()
{
    m_telefon = (m_telefon + 1) % TelefonCount;
    for (int i = 0; i < TelefonCount; ++i)
        m_imgTelefon[i]->setVisible(i == m_telefon);
}

void fAbout::cmdAbbrechen_Click()
{
    // No picture should change any more once the dialog closes; the timer object itself is deleted
    // with the dialog.
    m_timer1->stop();
    // Closing this way ends the dialog with the result Accepted, although the button carries the
    // name of a cancel button.
    accept();
}
