/*
 * Lets the user take a batch from a list or give two dates for a new one. The constructor builds
 * the window, setParentObj fills the list, and the OK handler sets m_chosen before it hands over
 * to choose(). For a new batch it passes the open fiscal year and both dates first to
 * periodAccepted and then to newBatch, which derived choosers supply. The two free functions at
 * the end build such a batch: unsavedNumberedBatch fills the item, and newNumberedBatch stores it
 * or takes it out again.
 */
#include "forms/OpenOrNewBatchChooser.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"
#include "pattern/DataContext.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "shell/ErrorSink.h"

#include <QGroupBox>

namespace forms {

OpenOrNewBatchChooser::OpenOrNewBatchChooser(const QString &name, const QString &title, const QString &description,
                                             QWidget *parent)
    : ListChooser(parent),
      m_von(controls::inputField(this, QStringLiteral("txtDatumVon"), QStringLiteral("Datum von:"), controls::fmtDate)),
      m_bis(controls::inputField(this, QStringLiteral("txtDatumBis"), QStringLiteral("Datum bis:"), controls::fmtDate))
{
    setObjectName(name);
    setWindowTitle(title);
    resize(560, 420);
    platform::DataGrid *list = grid();
    // Sorted as numbers, batch 9 stands before batch 10; sorted as text it would come after it.
    list->AddColumn(clsFIBUSTAPELItem::Prop::NR, QStringLiteral("Nummer"))
        .setSortType(platform::DataGridSortType::Numeric);
    list->AddColumn(clsFIBUSTAPELItem::Prop::NAME, QStringLiteral("Name")).setWidth(220);
    list->AddColumn(clsFIBUSTAPELItem::Prop::VON, QStringLiteral("von")).setFormat(QStringLiteral("dd.mm.yyyy"));
    list->AddColumn(clsFIBUSTAPELItem::Prop::BIS, QStringLiteral("bis")).setFormat(QStringLiteral("dd.mm.yyyy"));
    for (basisTextbox *field : {m_von, m_bis}) {
        // Ten characters hold a full date such as 31.12.2024.
        field->setMaxLength(10);
        field->setNotNull(true);
        field->setButtonCaption(QStringLiteral("Datum wählen"));
    }
    auto *words = new platform::PlainLabel(description, this);
    words->setObjectName(QStringLiteral("lblBeschreibung"));
    words->setWordWrap(true);
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("OK"), QStringLiteral("cmdOK"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    column(this, {words, wide(list), group("Neue Abrechnungsnummer", {m_von, m_bis}), buttons.row});
    connect(buttons.ok, &QPushButton::clicked, this, &OpenOrNewBatchChooser::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &OpenOrNewBatchChooser::reject);
}

void OpenOrNewBatchChooser::setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &batches)
{
    m_batches = batches;
    m_von->setText(QString());
    m_bis->setText(QString());
    showRows(batches);
}

bool OpenOrNewBatchChooser::periodAccepted(clsFIBUBUCHUNGSJAHRItem &, const QDateTime &, const QDateTime &)
{
    return true;
}

// Each early return leaves before choose(), so the window stays open and the user can correct the
// dates or try again.
void OpenOrNewBatchChooser::cmdOK_Click()
{
    // Both fields must hold a date to count. With a row current, 01.01.2024 beside an empty end
    // date still means the row, and the single date is ignored.
    const bool datesGiven = conv::IsDate(m_von->Text()) && conv::IsDate(m_bis->Text());
    const int position = CurrentColIndex();
    if (position <= 0 && !datesGiven) {
        // One of the two dates is unreadable here, so if the start date is fine it must be the end
        // date. With both wrong, the start date is reported first and gets the cursor.
        const bool vonMissing = !conv::IsDate(m_von->Text());
        platform::MsgBox(vonMissing ? QStringLiteral("Die Eingabe im Feld DATUM VON ist ungültig, bitte korrigieren "
                                                     "Sie Ihre Eingabe.")
                                    : QStringLiteral("Die Eingabe im Feld DATUM BIS ist ungültig, bitte korrigieren "
                                                     "Sie Ihre Eingabe."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        (vonMissing ? m_von : m_bis)->setFocus();
        return;
    }
    // Two dates ask for a new batch even when a row is current: the user typed them for that.
    if (datesGiven) {
        // The errors of the save reach the error window once it is over.
        shell::ErrorOperation operation;
        clsFIBUApplication *root = fibu::root();
        const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = root ? root->MyBuchungsjahr() : nullptr;
        // Empty both when there is no application object and when it has no fiscal year open; the
        // one message covers both.
        if (!year) {
            fibu::ErrorHandling(91, QStringLiteral("Es ist kein Buchungsjahr geöffnet."), objectName(),
                                QStringLiteral("cmdOK_Click"));
            return;
        }
        const QDateTime von = conv::CDate(m_von->Text());
        const QDateTime bis = conv::CDate(m_bis->Text());
        // Asked before newBatch, so that a refused period has not created an item yet.
        if (!periodAccepted(*year, von, bis))
            return;
        m_chosen = newBatch(*year, von, bis);
        if (!m_chosen)
            return;
    } else {
        // Without two dates, the check at the top has made sure of a current row. The cast relies
        // on the list showing the batches that setParentObj was given.
        m_chosen = std::static_pointer_cast<clsFIBUSTAPELItem>(currentItem());
    }
    choose();
}

// The item joins the year's batches at once with the status new, but nothing here writes it: the
// caller has to see to its saving.
std::shared_ptr<clsFIBUSTAPELItem> unsavedNumberedBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                        const QDateTime &bis, const QString &name, const QString &note,
                                                        const QString &yearText)
{
    const std::shared_ptr<clsFIBUSTAPELItem> batch = year.Stapel(true, 1)->Add(pattern::StatusNew);
    batch->setNR(clsFIBUSTAPELItem::NextNumber);
    batch->setNAME(name);
    batch->setNOTIZ(note);
    batch->setVON(von);
    batch->setBIS(bis);
    if (!yearText.isEmpty())
        batch->setBuchungsjahr(yearText);
    return batch;
}

std::shared_ptr<clsFIBUSTAPELItem> newNumberedBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                    const QDateTime &bis, const QString &name, const QString &note,
                                                    const QString &yearText)
{
    const std::shared_ptr<clsFIBUSTAPELItem> batch = unsavedNumberedBatch(year, von, bis, name, note, yearText);
    const std::shared_ptr<clsFIBUSTAPEL> all = year.Stapel();
    // Opened before Apply, so that an error raised during the save counts in failed().
    const pattern::ErrorScope saving(batch->context());
    batch->Apply();
    // Success is read from the item as well as from the errors: its status must be back to
    // unchanged and its key above 0. A save that raised no error but misses one of these gets its
    // own message below; after an error no second one is added.
    if (!saving.failed() && batch->Status() == pattern::StatusUnchanged && batch->ID() > 0)
        return batch;
    // Bookings handed to a batch that is not stored would belong to no batch.
    if (!saving.failed())
        fibu::ErrorHandling(0, QStringLiteral("Der neue Stapel wurde nicht gespeichert."),
                            QStringLiteral("OpenOrNewBatchChooser"), QStringLiteral("newNumberedBatch"));
    all->Remove(batch->ColIndex());
    return nullptr;
}

} // namespace forms
