/*
 * Runs up to two maintenance tasks one after the other while the window shows their progress.
 * work() takes the choice made through Aufgaben, sets the overall bar and calls the tasks, which
 * report each address through showPosition. That call also lets Qt handle waiting events, so other
 * code can run between two addresses.
 */
#include "members/MV_fAufgaben.h"

#include "platform/PlainText.h"
#include "shell/ErrorSink.h"
#include "tavoro/dues/BookingMarks.h"

#include "dblayer/clsDbLayer.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

const QString MV_fAufgabenName = QStringLiteral("MV_fAufgaben");

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *result = new platform::PlainLabel(text, parent);
    result->setObjectName(name);
    return result;
}

QProgressBar *progressBar(const QString &name, QWidget *parent)
{
    auto *result = new QProgressBar(parent);
    result->setObjectName(name);
    // Not 0 to 0, because Qt shows such a range as a busy indicator instead of an empty bar. The
    // maxima set later are kept at 1 or more for the same reason.
    result->setRange(0, 1);
    result->setValue(0);
    return result;
}

} // namespace

MV_fAufgaben::MV_fAufgaben(clsApplication *application, QWidget *parent)
    : SelfRunningDialog(MV_fAufgabenName, QStringLiteral("[Maske: 158] Systemaktualisierung"),
                        QStringLiteral("Bitte haben Sie einen Augenblick Geduld, das System wird aktualisiert."),
                        parent),
      m_application(application)
{
    m_lblBeschreibung = label(QStringLiteral("lblBeschreibung"), QString(), this);
    m_lblAufgabe = label(QStringLiteral("lblAufgabe"), QString(), this);
    m_progressAlle = progressBar(QStringLiteral("ProgressBar_Alle"), this);
    m_lblSystem = label(QStringLiteral("lblSystem"), QString(), this);
    m_progressEinzel = progressBar(QStringLiteral("ProgressBar_Einzel"), this);
    fields()->addWidget(m_lblBeschreibung);
    fields()->addWidget(m_lblAufgabe);
    fields()->addWidget(m_progressAlle);
    fields()->addWidget(m_lblSystem);
    fields()->addWidget(m_progressEinzel);
}

void MV_fAufgaben::Aufgaben(qint16 ueAdresse, qint16 ueSaldo)
{
    m_ueAdresse = ueAdresse < 0 ? qint16(1) : ueAdresse;
    m_ueSaldo = ueSaldo < 0 ? qint16(1) : ueSaldo;
}

void MV_fAufgaben::work()
{
    // Errors of the libraries are shown once the run is over, not in the middle of a save.
    shell::ErrorOperation operation;
    // Only chosen tasks count: with the marking alone the label reads "Aufgabe 1 von 1", since
    // task moves on only after a re-save.
    const int total = (m_ueAdresse ? 1 : 0) + (m_ueSaldo ? 1 : 0);
    m_progressAlle->setMaximum(qMax(total, 1));
    int task = 1;
    if (m_ueAdresse) {
        // Set as the task begins, so with two tasks the bar stands at half during the first and is
        // full during the second.
        m_progressAlle->setValue(task);
        m_lblBeschreibung->setText(QStringLiteral("Adressen aktualisieren"));
        m_lblAufgabe->setText(QStringLiteral("Aufgabe %1 von %2").arg(task).arg(total));
        XX_AdressenAktualisieren();
        ++task;
    }
    if (m_ueSaldo) {
        m_progressAlle->setValue(task);
        m_lblBeschreibung->setText(QStringLiteral("Verarbeitete Buchungen kennzeichnen"));
        m_lblAufgabe->setText(QStringLiteral("Aufgabe %1 von %2").arg(task).arg(total));
        XX_BuchungenKennzeichnen();
    }
}

void MV_fAufgaben::showPosition(qint32 position, qint32 count)
{
    m_lblSystem->setText(QStringLiteral("Adresse %1 von %2").arg(position).arg(count));
    // The last address changes only the label. A position beyond the count, possible when
    // addresses were added after counting, does not move the bar either.
    if (position < count) {
        m_progressEinzel->setValue(position);
        QCoreApplication::processEvents();
    }
}

void MV_fAufgaben::XX_AdressenAktualisieren()
{
    if (m_application) {
        auto adressen = std::make_shared<clsADRESSEN>();
        adressen->setParent(m_application);
        // A BasisSQL set by the caller limits the run to its addresses, and the count below
        // follows that selection.
        adressen->OpenCollection(BasisSQL.isEmpty() ? QStringLiteral("SELECT * FROM ADRESSEN") : BasisSQL, 0, nullptr,
                                 true, false, false);
        const qint32 count = adressen->CountAll();
        m_progressEinzel->setMaximum(qMax(count, 1));
        // The collection counts from 1. A missing item or an error ends the loop, and the
        // addresses saved before it stay saved.
        for (qint32 i = 1; i <= count; ++i) {
            showPosition(i, count);
            const auto item = adressen->Item(i);
            if (!item || basAllgemein::HasErrors())
                break;
            // No field was edited, so the address is marked as changed by hand to make Apply write
            // it.
            item->setStatus(pattern::StatusChanged);
            item->Apply(nullptr);
            if (basAllgemein::HasErrors())
                break;
        }
    }
    // Cleared after a stop on an error and without an application too, so a selection never
    // carries over: the next run takes all addresses unless a new statement is set.
    BasisSQL.clear();
}

void MV_fAufgaben::XX_BuchungenKennzeichnen()
{
    // Without an application or its database layer the task ends quietly.
    clsDbLayer *db = m_application ? m_application->MITGL_DBLayer() : nullptr;
    if (!db)
        return;
    // The number is asked for beforehand, because the bar needs its maximum before the walk over
    // the rows starts.
    const DBRecordsetPtr anzahl =
        m_application->GetResultset(QStringLiteral("SELECT count(ID) as ANZAHL FROM ADRESSEN"), MV_fAufgabenName,
                                    QStringLiteral("Timer_Timer"), dbOpenDynaset);
    if (!anzahl || anzahl->Eof())
        return;
    const qint32 count = anzahl->FieldValue(QStringLiteral("ANZAHL")).toInt();
    // Leaves before a maximum of 0 could turn the bar into a busy indicator.
    if (count == 0)
        return;
    m_progressEinzel->setMaximum(count);
    const DBRecordsetPtr rows =
        m_application->GetResultset(QStringLiteral("SELECT ADR_INR FROM ADRESSEN ORDER BY ADR_INR ASC"),
                                    MV_fAufgabenName, QStringLiteral("Timer_Timer"), dbOpenDynaset);
    if (!rows)
        return;
    // Counted by hand, since the rows are walked forward one by one; it starts at 1 for the first
    // address.
    qint32 position = 0;
    for (; !rows->Eof(); rows->MoveNext()) {
        ++position;
        showPosition(position, count);
        // Each address is handled by its own call, so the progress shown is that of addresses, not
        // of bookings.
        members::VerarbeiteteBuchungenKennzeichnen(m_application,
                                                   qint32(rows->FieldValue(QStringLiteral("ADR_INR")).toDouble()));
    }
}
