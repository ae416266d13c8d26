#include "admin/fEreignisprotokoll.h"

#include "platform/clsErrors.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/PlainText.h"
#include "platform/PrivateFiles.h"
#include "platform/ReadFiles.h"
#include "platform/RowSource.h"
#include "shell/ErrorSink.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kReadIntervalMs = 5000;

} // namespace

fEreignisprotokoll::fEreignisprotokoll(QWidget *parent)
    : QDialog(parent), m_grid(new platform::DataGrid), m_lblHinweis(new platform::PlainLabel(this)),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("fEreignisprotokoll"));
    setWindowTitle(QStringLiteral("Ereignisprotokoll"));

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabProtokoll"));
    m_grid->setObjectName(QStringLiteral("Grid"));
    tabs->addTab(m_grid, QStringLiteral("Ereignisse"));
    // The message comes into sight as the window opens, after the columns that say where and when it came from;
    // the database's long path follows at the end.
    const struct
    {
        const char *key, *caption;
        int width;
    } columns[] = {{"NUMMER", "Nummer", 60},
                   {"DATUM", "Datum", 80},
                   {"UHRZEIT", "Uhrzeit", 65},
                   {"BENUTZER", "Benutzer", 90},
                   {"OBJEKT", "Objekt", 110},
                   {"ROUTINE", "Routine", 110},
                   {"BESCHREIBUNG", "Beschreibung", 340},
                   {"ZUSATZ", "Zusatz", 200},
                   {"DBNAME", "Datenbank", 250}};
    // Each column must be a field of the entries' source, so that the screen tour reports one it leaves empty.
    for (const auto &column : columns)
        m_grid->AddColumn(pattern::Property(column.key), QLatin1String(column.caption)).setWidth(column.width);
    m_grid->Column(QStringLiteral("NUMMER"))->setSortType(platform::DataGridSortType::Numeric);
    m_grid->Column(QStringLiteral("DATUM"))->setSortType(platform::DataGridSortType::Date);
    platform::DataGridColumn &colIndex = m_grid->AddColumn(QStringLiteral("COLINDEX"), QStringLiteral("ColIndex"));
    colIndex.setSortType(platform::DataGridSortType::Numeric);
    colIndex.setVisible(false);
    // The rows are the entries of the collection read last, whichever it is at the time; the column "COLINDEX" is
    // the grid's position column and shows each entry's position in it.
    auto entries = std::make_shared<platform::ObjectRowSource<clsError>>(
        [this] { return m_errors ? m_errors->Count() : 0; }, [this](int row) { return m_errors->Item(row); });
    entries->addField(QStringLiteral("NUMMER"), &clsError::NR)
        .addField(QStringLiteral("DATUM"), &clsError::Datum)
        .addField(QStringLiteral("UHRZEIT"), &clsError::Uhrzeit)
        .addField(QStringLiteral("BENUTZER"), &clsError::CurrentUser)
        .addField(QStringLiteral("DBNAME"), &clsError::Databasename)
        .addField(QStringLiteral("OBJEKT"), &clsError::Objekt)
        .addField(QStringLiteral("ROUTINE"), &clsError::Routine)
        .addField(QStringLiteral("BESCHREIBUNG"), &clsError::DescriptionOriginal)
        .addField(QStringLiteral("ZUSATZ"), &clsError::Zusatz);
    m_grid->setSource(entries);
    connect(m_grid, &platform::DataGrid::DblClick, this, &fEreignisprotokoll::Grid_DblClick);

    auto *cmdClear = new QPushButton(QStringLiteral("Leeren"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    auto *cmdDrucken = new QPushButton(QStringLiteral("Drucken"), this);
    cmdDrucken->setObjectName(QStringLiteral("cmdDrucken"));
    auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    connect(cmdClear, &QPushButton::clicked, this, &fEreignisprotokoll::cmdClear_Click);
    connect(cmdDrucken, &QPushButton::clicked, this, &fEreignisprotokoll::cmdDrucken_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdClear);
    buttons->addStretch();
    buttons->addWidget(cmdDrucken);
    buttons->addWidget(cmdOK);
    m_lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    m_lblHinweis->setWordWrap(true);
    m_lblHinweis->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(m_lblHinweis);
    layout->addLayout(buttons);
    // As wide as the log's columns want, as far as the screen allows.
    resize(1060, 440);

    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(kReadIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &fEreignisprotokoll::LoadData);
    m_timer->start();
}

fEreignisprotokoll::~fEreignisprotokoll() = default;

QString fEreignisprotokoll::LogFilePath()
{
    const clsApplication *application = basAllgemein::currentApplication();
    if (!application || application->PfadVEREIN().isEmpty())
        return QString();
    return QDir(application->PfadVEREIN()).filePath(clsErrors().ErrorLogFile());
}

void fEreignisprotokoll::LoadData()
{
    // A file that is no log (a pipe or device at its name, more than a day's log can be) is read as none, and the
    // window says why; where the file holds more records than the list shows, it says that older ones are left out,
    // and where it holds lines longer than a record can be, that they are skipped.
    QString refusal;
    const admin::EventLogFile::Reading reading = m_file.read(LogFilePath(), &refusal);
    const QString shownPath = QDir::toNativeSeparators(LogFilePath());
    if (refusal.isEmpty() && m_file.olderLeftOut())
        refusal = QStringLiteral("Gezeigt werden die neuesten %1 Einträge des Tages; ältere stehen weiter in der Datei "
                                 "%2, werden hier aber nicht aufgeführt.")
                      .arg(QLocale(QLocale::German).toString(admin::EventLogFile::mostShown), shownPath);
    if (const qsizetype tooLong = m_file.linesTooLong(); tooLong > 0) {
        const QString most = platform::boundText(admin::EventLogFile::mostLineBytes);
        const QString skipped =
            tooLong == 1
                ? QStringLiteral("Eine Zeile der Datei %1 ist länger, als ein Eintrag sein kann (mehr als %2), "
                                 "und wird übergangen.")
                      .arg(shownPath, most)
                : QStringLiteral("%1 Zeilen der Datei %2 sind länger, als ein Eintrag sein kann (mehr als %3), "
                                 "und werden übergangen.")
                      .arg(QLocale(QLocale::German).toString(tooLong), shownPath, most);
        refusal = refusal.isEmpty() ? skipped : refusal + QLatin1Char('\n') + skipped;
    }
    m_lblHinweis->setText(refusal);
    m_lblHinweis->setVisible(!refusal.isEmpty());
    // The list stands while the file is unchanged, unless its collection was emptied (the error window of a row
    // empties it when it is left).
    const std::deque<QStringList> &records = m_file.records();
    if (reading == admin::EventLogFile::Reading::Unchanged && m_errors && m_errors->Count() == qint32(records.size()))
        return;
    m_errors = std::make_unique<clsErrors>();
    for (const QStringList &fields : records) {
        const std::shared_ptr<clsError> error =
            m_errors->Add(fields[0].toInt(), fields[1], fields[2], fields[3], fields[4], fields[6], false);
        error->CurrentUser = fields[5];
        error->Databasename = fields[10];
        error->Datum = fields[7];
        error->Uhrzeit = fields[8];
    }
    m_grid->Refetch();
}

int fEreignisprotokoll::CurrentColIndex() const
{
    return m_grid->CurrentColIndex();
}

void fEreignisprotokoll::Grid_DblClick()
{
    const int position = CurrentColIndex();
    if (position > 0 && m_errors && m_errors->Item(position))
        shell::ErrorSink::instance().ShowErrors(m_errors->Item(position));
}

void fEreignisprotokoll::cmdDrucken_Click()
{
    if (m_errors)
        shell::ErrorSink::instance().Fehlerbericht(*m_errors);
}

void fEreignisprotokoll::cmdClear_Click()
{
    if (!m_errors)
        return;
    // Emptied by an empty file put in its place: a link there is replaced, and what it points to is not emptied.
    const QString path = LogFilePath();
    if (!path.isEmpty())
        platform::writeWholeFile(path, QByteArray());
    LoadData();
}
