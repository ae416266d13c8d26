/*
 * Builds a printable list of members with unprocessed bookings and shows it in the spooler's
 * preview. work() picks the list by m_ausdruck; XX_NichtVerarbeiteteBuchungen then sets up the
 * document, counts the addresses, writes the page header and has XX_Liste add one row per member.
 * The preview comes last, so a list that broke off is not shown. The count made at the start
 * serves the progress bar, the labels and the closing line alike.
 */
#include "members/MV_fProgressbar.h"

#include "members/PrintLines.h"
#include "platform/PlainText.h"

#include "shell/ErrorSink.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/WaitIndicator.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsInhalte.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString MV_fProgressbarName = QStringLiteral("MV_fProgressbar");
const QString routineName = QStringLiteral("XX_NichtVerarbeiteteBuchungen");
using members::alignRechts;
using members::kopfzeile;
using members::zeile;

qint32 anzahl(const DBRecordsetPtr &rows)
{
    // A missing recordset and one without rows both count as 0.
    return rows && !rows->Eof() ? rows->FieldValue(QStringLiteral("ANZAHL")).toInt() : 0;
}

} // namespace

MV_fProgressbar::MV_fProgressbar(clsApplication *application, clsDruckspooler *spooler, QWidget *parent)
    : SelfRunningDialog(MV_fProgressbarName, QStringLiteral("Fortschrittsanzeige"),
                        QStringLiteral("Bitte haben Sie einen Augenblick Geduld."), parent),
      m_application(application), m_spooler(spooler)
{
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    // A range of 0 to 0 would make Qt show a busy indicator; work on the list sets the real
    // maximum later.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_lblDatensatz = new platform::PlainLabel(this);
    m_lblDatensatz->setObjectName(QStringLiteral("lblDatensatz"));
    m_cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    // Qt lets Enter press an auto-default button in a dialog; switched off, so that a stray Enter
    // does not press this one.
    m_cmdAbbrechen->setAutoDefault(false);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, [this] { m_cancel = true; });
    fields()->addWidget(m_progress);
    fields()->addWidget(m_lblDatensatz);
    fields()->addWidget(m_cmdAbbrechen, 0, Qt::AlignRight);
}

void MV_fProgressbar::work()
{
    // Nothing is printed until a list has been chosen; another positive value than the one below
    // changes only the heading.
    if (m_ausdruck <= 0)
        return;
    lblUeberschrift()->setText(
        QStringLiteral("Bitte haben Sie einen Augenblick Geduld, Ihr Ausdruck wird aufbereitet."));
    if (m_ausdruck == NichtVerarbeiteteBuchungen)
        XX_NichtVerarbeiteteBuchungen();
}

QString MV_fProgressbar::vereinsname() const
{
    // The name is taken from the first settings entry, counted from 1. Without settings it stays
    // empty and the header is printed without it. The application is not tested here, so callers
    // must have done that.
    const auto einstellungen = m_application->Einstellungen();
    if (!einstellungen || einstellungen->CountAll() < 1)
        return QString();
    const auto erste = einstellungen->Item(1);
    return erste ? erste->Verein() : QString();
}

void MV_fProgressbar::XX_Kopf(clsDokument &dokument)
{
    kopfzeile(dokument, QStringLiteral("Nicht verarbeitete Buchungen"), 10, true, false, -1);
    kopfzeile(dokument, QStringLiteral("gedruckt:"), 10, true, false, 15.0f);
    kopfzeile(dokument, conv::Format(platform::now(), QStringLiteral("dd/mm/yyyy")), 10, true, true, 19.0f,
              alignRechts);
    kopfzeile(dokument, vereinsname(), 10, true, false, -1);
    kopfzeile(dokument, QStringLiteral("Seite:"), 10, true, false, 15.0f);
    kopfzeile(dokument, QStringLiteral("[PAGE]"), 10, true, true, 19.0f, alignRechts);
    kopfzeile(dokument, QString(), 10, false, true, -1);
    // The positions 2.0, 5.0, 10.0, 14.0 and 15.5 of the column headings are used again for the
    // cells in XX_Liste, and 14.0 is right-aligned in both. Change them together, or the headings
    // no longer stand over their columns.
    kopfzeile(dokument, QStringLiteral("Mitgliedsnummer"), 8, true, false, 2.0f);
    kopfzeile(dokument, QStringLiteral("Name"), 8, true, false, 5.0f);
    kopfzeile(dokument, QStringLiteral("Anzahl Buchungen"), 8, true, false, 10.0f);
    kopfzeile(dokument, QStringLiteral("Offen"), 8, true, false, 14.0f, alignRechts);
    kopfzeile(dokument, QStringLiteral("Zahlart"), 8, true, false, 15.5f);
    kopfzeile(dokument, QString(), 10, false, true, -1);
    dokument.Header()->Add(prnGrafik, QString(), QString(), 0, false, false, false, false, -1, -1, 0, 2.0f, -1, 19.0f,
                           -1, false);
    kopfzeile(dokument, QString(), 10, false, true, -1);
    kopfzeile(dokument, QString(), 10, false, true, -1);
}

void MV_fProgressbar::XX_NichtVerarbeiteteBuchungen()
{
    if (!m_application || !m_spooler)
        return;
    // The list stops at the first step that fails: a list with members silently missing would be read as complete.
    try {
        // Empties the spooler first, so that the preview holds this list alone.
        m_spooler->Clear();
        const auto dokumente = m_spooler->Dokumente();
        const qint16 index = dokumente->Add(prnDINA4Hoch);
        // An index of 0 or less means that no document was added, and the run ends without a
        // message of its own.
        const auto dokument = index > 0 ? dokumente->Item(index) : nullptr;
        if (!dokument)
            return;
        // The hourglass for the time the list is built, also when a step returns early.
        platform::Sanduhr sanduhr;
        // Counts addresses, not bookings: a member with five open bookings adds 1. Former members
        // (KZEHEMALIG) are left out, as in the lookup in XX_Liste; both conditions must stay
        // alike, or the progress no longer fits the total.
        const qint32 gesamt = anzahl(m_application->GetResultset(
            QStringLiteral("select Count(*) as ANZAHL FROM ADRESSEN WHERE KZEHEMALIG=FALSE AND ADR_INR in (select "
                           "distinct ADR_INR from BJOURNAL WHERE ART in ('1','3','4') AND  bjoKZVerarbeitet=FALSE)"),
            MV_fProgressbarName, routineName, dbOpenDynaset));

        dokument->setRandLinks(2.0f);
        dokument->setRandOben(1.0f);
        dokument->setRandUnten(1.0f);
        dokument->setRandRechts(1.5f);
        dokument->setName(QStringLiteral("Nicht verarbeitete Buchungen"));
        XX_Kopf(*dokument);

        zeile(*dokument, QStringLiteral(" "), 10, false, -1);
        // With no such members the page with its header is still previewed, but without rows and
        // without the closing count.
        if (gesamt < 1) {
            sanduhr.ende();
            m_spooler->Preview();
            return;
        }
        // The document begun stays in the spooler, but it is not previewed.
        if (!XX_Liste(*dokument, gesamt))
            return;
        // Ended before the preview, so the hourglass does not stay while the user looks at the
        // list.
        sanduhr.ende();
        zeile(*dokument, QString(), 8, true, -1);
        zeile(*dokument, QStringLiteral("Anzahl Kontakte...........: %1").arg(gesamt), 8, true, -1);
        m_spooler->Preview();
    } catch (const std::exception &error) {
        // Exceptions end here and are reported under this window and routine, so they do not pass
        // through the event loop that started the run.
        shell::ErrorSink::instance().ErrorHandling(0, QString::fromLocal8Bit(error.what()), MV_fProgressbarName,
                                                   routineName);
    }
}

bool MV_fProgressbar::XX_Liste(clsDokument &dokument, qint32 anzahl)
{
    clsDbLayer *db = m_application->MITGL_DBLayer();
    // DISTINCT applies to both columns, whatever the brackets suggest: an address booked under two
    // member numbers gives two rows. The order by MITGL_NR is the order of the printed list.
    const DBRecordsetPtr buchungen = m_application->GetResultset(
        QStringLiteral("Select Distinct(ADR_INR), MITGL_NR FROM BJOURNAL WHERE ART in ('1','3','4') AND "
                       "bjoKZVerarbeitet = False order by MITGL_NR"),
        MV_fProgressbarName, routineName, dbOpenDynaset);
    if (!db || !buchungen)
        return false;

    // At least 1 here, since the caller returns early for an empty count.
    m_progress->setMaximum(anzahl);
    qint32 laufend = 0;
    for (; !buchungen->Eof(); buchungen->MoveNext()) {
        // laufend counts the addresses found so far, so rows of former members do not move the
        // bar. At its maximum the bar is left alone, in case bookings were added after the count.
        if (m_progress->value() < m_progress->maximum())
            m_progress->setValue(laufend);
        m_lblDatensatz->setText(QStringLiteral("Buchung %1 von %2").arg(laufend).arg(anzahl));
        // Lets the window repaint and take clicks during the loop, which otherwise holds up the
        // event loop until the list is done.
        QCoreApplication::processEvents();

        const DBRecordsetPtr adresse =
            db->OpenRecordset(QStringLiteral("SELECT * FROM ADRESSEN WHERE KZEHEMALIG = FALSE AND MITGL_NR = ?"),
                              QVariantList{buchungen->FieldValue(QStringLiteral("MITGL_NR")).toLongLong()},
                              MV_fProgressbarName, routineName, dbOpenDynaset);
        // No recordset means the query failed and ends the list, while an empty one only means a
        // former or unknown member, who is passed over.
        if (!adresse)
            return false;
        if (adresse->Eof())
            continue;
        // Raised before the bookings are counted, so a member skipped below still moves the
        // progress on.
        ++laufend;
        // The parameter anzahl hides the helper of the same name, hence the leading "::".
        const qint32 offene = ::anzahl(
            db->OpenRecordset(QStringLiteral("SELECT count(ID) as ANZAHL FROM BJOURNAL WHERE ART in ('1','3','4') AND  "
                                             "bjoKZVerarbeitet=FALSE AND ADR_INR = ?"),
                              QVariantList{adresse->FieldValue(QStringLiteral("ADR_INR")).toDouble()},
                              MV_fProgressbarName, routineName, dbOpenDynaset));
        // Can be 0 although the journal named this member: the address was found by MITGL_NR, but
        // the bookings are counted by its ADR_INR, and the two need not belong together in an old
        // booking.
        if (offene < 1)
            continue;

        QString name = adresse->FieldValue(QStringLiteral("NAME1")).toString();
        const QString vorname = adresse->FieldValue(QStringLiteral("VORNAME")).toString();
        // The comma is added only with a first name, so a NAME1 standing alone is printed without
        // a trailing one.
        if (!vorname.isEmpty())
            name += QStringLiteral(", ") + vorname;
        zeile(dokument, conv::CStr(adresse->FieldValue(QStringLiteral("MITGL_NR"))), 8, false, 2.0f);
        zeile(dokument, name, 8, false, 5.0f);
        zeile(dokument, QString::number(offene), 8, false, 10.0f);
        // The open amount is the one stored with the address; it is not added up from the bookings
        // counted above.
        zeile(dokument, conv::Format(adresse->FieldValue(QStringLiteral("OFFEN")).toDouble(), QStringLiteral("#0.00")),
              8, false, 14.0f, alignRechts);
        zeile(dokument, adresse->FieldValue(QStringLiteral("ZAHLART")).toString(), 8, true, 15.5f);
    }
    // Reached only when the rows were walked to the end, which tells the caller that it may add
    // the total and show the preview.
    return true;
}
