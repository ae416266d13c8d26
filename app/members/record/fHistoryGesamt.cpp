/*
 * Lists the days on which member data changed and, for the selected day, the persons concerned.
 * The constructor fills the day list and selects its first row, which in turn fills the person
 * list through lstDatum_Click. A double click on a person opens that person's history for the day,
 * and printing takes its lines from the person list as it stands. The application and the spooler
 * are held as plain pointers and either may be null, in which case the methods that need them do
 * nothing further.
 */
#include "members/record/fHistoryGesamt.h"

#include "dblayer/clsDbLayer.h"
#include "forms/Layout.h"
#include "members/PrintLines.h"
#include "members/record/fHistory.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString fHistoryGesamtName = QStringLiteral("fHistoryGesamt");

} // namespace

fHistoryGesamt::fHistoryGesamt(clsApplication *application, clsDruckspooler *spooler, QWidget *parent)
    : QDialog(parent), m_application(application), m_spooler(spooler)
{
    setObjectName(fHistoryGesamtName);
    setWindowTitle(QStringLiteral("Gesamthistorie"));
    setModal(true);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("myTab"));
    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Gesamthistorie"));
    m_lstDatum = new QListWidget(page);
    m_lstDatum->setObjectName(QStringLiteral("lstDatum"));
    m_lstDatum->setMaximumWidth(140);
    m_lstPersonen = new QListWidget(page);
    m_lstPersonen->setObjectName(QStringLiteral("lstPersonen"));
    forms::column(page,
                  {forms::row({forms::group(QStringLiteral("Datum"), {m_lstDatum}),
                               forms::wide(forms::group(QStringLiteral("Geänderte Personen"), {m_lstPersonen}))})});
    auto *print = new QPushButton(QStringLiteral("Drucken"), this);
    print->setObjectName(QStringLiteral("cmdDrucken"));
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {tabs, forms::row({forms::stretch, print, close})});
    resize(640, 460);
    connect(m_lstDatum, &QListWidget::currentRowChanged, this, &fHistoryGesamt::lstDatum_Click);
    connect(m_lstPersonen, &QListWidget::itemDoubleClicked, this, &fHistoryGesamt::lstPersonen_DblClick);
    connect(print, &QPushButton::clicked, this, &fHistoryGesamt::cmdDrucken_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The list is filled after the connections are made, because selecting its first row has to
    // reach lstDatum_Click; otherwise the person list would start empty.
    XX_DataToForm();
}

void fHistoryGesamt::XX_DataToForm()
{
    m_lstDatum->clear();
    if (!m_application)
        return;
    const DBRecordsetPtr days = m_application->GetResultset(
        QStringLiteral("SELECT DISTINCT DATEVALUE(ZEITSTEMPEL) AS DATUM FROM HISTORY WHERE TABELLE IN ('ADRESSEN', "
                       "'BEITRAGSSCHLUESSEL', 'MERKMALE', 'KOMMUNIKATION', 'EHRUNGEN', 'FUNKTIONEN', 'BJOURNAL') ORDER "
                       "BY DATEVALUE(ZEITSTEMPEL) ASC"),
        fHistoryGesamtName, QStringLiteral("XX_DataToForm"), dbOpenDynaset);
    for (; days && !days->Eof(); days->MoveNext()) {
        const QDate day = conv::CDate(days->FieldValue(QStringLiteral("DATUM"))).date();
        auto *entry = new QListWidgetItem(conv::Format(conv::dateTime(day), QStringLiteral("Short Date")));
        // The entry keeps the date itself beside its text. lstDatum_Click queries with the date,
        // while chosenDay gives the formatted text to the history window and the printout.
        entry->setData(Qt::UserRole, day);
        m_lstDatum->addItem(entry);
    }
    if (m_lstDatum->count() > 0)
        m_lstDatum->setCurrentRow(0);
}

QString fHistoryGesamt::chosenDay() const
{
    const QListWidgetItem *entry = m_lstDatum->currentItem();
    return entry ? entry->text() : QString();
}

void fHistoryGesamt::lstDatum_Click()
{
    m_lstPersonen->clear();
    const QListWidgetItem *entry = m_lstDatum->currentItem();
    clsDbLayer *layer = m_application ? m_application->MITGL_DBLayer() : nullptr;
    if (!entry || !layer)
        return;
    // The upper bound is the start of the next day and is excluded. For 05.03.2024 the range runs
    // from 05.03. 00:00 up to, but not including, 06.03. 00:00, so a change at 23:59:59 still
    // counts. DISTINCT lists a person with several changes that day once, and the join drops
    // history rows that have no address.
    const QDate day = entry->data(Qt::UserRole).toDate();
    // The day as a range of the stored time stamps, bound.
    const DBRecordsetPtr persons = layer->OpenRecordset(
        QStringLiteral("SELECT DISTINCT ADRESSEN.ADR_INR, MITGL_NR, VORNAME, NAME1 FROM HISTORY, ADRESSEN WHERE "
                       "ADRESSEN.ADR_INR = HISTORY.ADR_INR AND ZEITSTEMPEL >= ? AND ZEITSTEMPEL < ? ORDER BY NAME1, "
                       "VORNAME ASC"),
        {conv::dateTime(day), conv::dateTime(day.addDays(1))}, dbOpenDynaset);
    for (; persons && !persons->Eof(); persons->MoveNext()) {
        auto *person = new QListWidgetItem(
            QStringLiteral("[") + QString::number(persons->FieldValue(QStringLiteral("MITGL_NR")).toLongLong()) +
            QStringLiteral("] ") + persons->FieldValue(QStringLiteral("NAME1")).toString() + QStringLiteral(", ") +
            persons->FieldValue(QStringLiteral("VORNAME")).toString());
        // The text shows the member number, but the row is identified by ADR_INR, which
        // lstPersonen_DblClick uses to load the address.
        person->setData(Qt::UserRole, persons->FieldValue(QStringLiteral("ADR_INR")));
        m_lstPersonen->addItem(person);
    }
}

void fHistoryGesamt::lstPersonen_DblClick()
{
    const QListWidgetItem *entry = m_lstPersonen->currentItem();
    if (!entry || !m_application)
        return;
    // A former member is left out of the list, and so gets no history window.
    clsADRESSEN found;
    found.setParent(m_application);
    found.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"),
                         QVariantList{entry->data(Qt::UserRole)});
    if (found.CountAll() == 0)
        return;
    // The collection counts from 1, so this is the first and, after the check above, existing
    // entry.
    const auto person = found.Item(1);
    fHistory history(this);
    history.setParentObj(person->History(chosenDay()));
    // Replaces the general title set by the fHistory constructor with the person's name and member
    // number.
    history.setWindowTitle(QStringLiteral("Änderungsprotokoll für ") + person->FullName() + QStringLiteral(" [") +
                           QString::number(person->MITGL_NR()) + QLatin1Char(']'));
    // The window is a local object, so it has to be shown modally: it is destroyed when this
    // method returns.
    platform::ShowModal(history);
}

void fHistoryGesamt::cmdDrucken_Click()
{
    if (!m_spooler)
        return;
    // Documents left in the spooler from an earlier print are removed, so the preview holds just
    // this one.
    m_spooler->Clear();
    const auto documents = m_spooler->Dokumente();
    const qint16 index = documents->Add(prnDINA4Hoch);
    const auto document = index > 0 ? documents->Item(index) : nullptr;
    if (!document)
        return;
    document->setRandLinks(1.5f);
    document->setRandOben(1.0f);
    document->setRandRechts(1.5f);
    document->setRandUnten(1.0f);
    document->setName(QStringLiteral("Gesamthistorie"));
    // Stays empty when there is no application or no settings row; the header is printed all the
    // same.
    QString club;
    if (m_application) {
        const auto settings = m_application->Einstellungen();
        if (settings && settings->CountAll() > 0)
            club = settings->Item(1)->Verein();
    }
    const QString rule(80, QLatin1Char('-'));
    const QString pageText = QStringLiteral("Seite 000");
    // The header is laid out for 80 characters. The title is padded to 70 and the date adds 10.
    // The club name is padded to 80 - 9 = 71, where 9 is the length of "Seite 000", so a page
    // number of three digits ends at column 80 once [PAGE] is replaced.
    const QStringList header = {rule,
                                QStringLiteral("Gesamthistorie").leftJustified(70) +
                                    platform::today().toString(QStringLiteral("dd.MM.yyyy")),
                                club.leftJustified(80 - int(pageText.size())) + QStringLiteral("Seite [PAGE]"),
                                rule,
                                QString(),
                                QStringLiteral("Datum.............: ") + chosenDay(),
                                QString()};
    for (const QString &line : header)
        members::kopfzeile(*document, line, 10, false, true, -1);
    // The lines come from the list on screen, not from a new query, so the printout matches the
    // persons shown for the chosen day. With an empty list only the header is printed.
    for (int row = 0; row < m_lstPersonen->count(); ++row)
        members::zeile(*document, m_lstPersonen->item(row)->text(), 10, true, -1);
    m_spooler->Preview();
}
