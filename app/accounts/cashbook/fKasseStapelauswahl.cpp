#include "fKasseStapelauswahl.h"

#include "CashAccounting.h"
#include "CashTransfer.h"
#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "shell/ErrorSink.h"

#include <QLabel>

namespace accounts::cashbook {

fKasseStapelauswahl::fKasseStapelauswahl(QWidget *parent)
    : forms::ListChooser(parent),
      m_von(controls::inputField(this, QStringLiteral("txtDatumVon"), QStringLiteral("Datum von:"), controls::fmtDate)),
      m_bis(controls::inputField(this, QStringLiteral("txtDatumBis"), QStringLiteral("Datum bis:"), controls::fmtDate))
{
    setObjectName(QStringLiteral("fKasseStapelauswahl"));
    setWindowTitle(QStringLiteral("Auswahl eines Stapels"));
    resize(560, 420);
    platform::DataGrid *list = grid();
    list->AddColumn(clsFIBUSTAPELItem::Prop::NR, QStringLiteral("Nummer"));
    list->AddColumn(clsFIBUSTAPELItem::Prop::NAME, QStringLiteral("Name")).setWidth(220);
    list->AddColumn(clsFIBUSTAPELItem::Prop::VON, QStringLiteral("von")).setFormat(QStringLiteral("dd.mm.yyyy"));
    list->AddColumn(clsFIBUSTAPELItem::Prop::BIS, QStringLiteral("bis")).setFormat(QStringLiteral("dd.mm.yyyy"));
    for (basisTextbox *field : {m_von, m_bis}) {
        field->setMaxLength(10);
        field->setNotNull(true);
        field->setButtonCaption(QStringLiteral("Datum wählen"));
    }
    auto *description = new platform::PlainLabel(
        QStringLiteral("Hier werden alle vorhandenen Abrechnungsnummern aufgelistet. Die Übernahme der "
                       "Kasseneintragungen kann entweder in einen vorhandenen offenen Stapel, oder in einen Neuen "
                       "eingetragen werden."),
        this);
    description->setObjectName(QStringLiteral("lblBeschreibung"));
    description->setWordWrap(true);
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("OK"), QStringLiteral("cmdOK"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(
        this, {description, forms::wide(list), forms::group("Neue Abrechnungsnummer", {m_von, m_bis}), buttons.row});
    connect(buttons.ok, &QPushButton::clicked, this, &fKasseStapelauswahl::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fKasseStapelauswahl::reject);
}

void fKasseStapelauswahl::setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &batches)
{
    m_batches = batches;
    m_von->setText(QString());
    m_bis->setText(QString());
    showRows(batches);
}

void fKasseStapelauswahl::cmdOK_Click()
{
    const bool datesGiven = conv::IsDate(m_von->Text()) && conv::IsDate(m_bis->Text());
    const int position = CurrentColIndex();
    if (position <= 0 && !datesGiven) {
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
        clsFIBUApplication *root = accountingRoot();
        const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = root ? root->MyBuchungsjahr() : nullptr;
        if (!year) {
            fibu::ErrorHandling(91, QStringLiteral("Es ist kein Buchungsjahr geöffnet."), objectName(),
                                QStringLiteral("cmdOK_Click"));
            return;
        }
        m_chosen = newBatch(*year, conv::CDate(m_von->Text()), conv::CDate(m_bis->Text()));
        if (!m_chosen)
            return;
    } else {
        m_chosen = std::static_pointer_cast<clsFIBUSTAPELItem>(currentItem());
    }
    choose();
}

std::shared_ptr<clsFIBUSTAPELItem> fKasseStapelauswahl::newBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                                 const QDateTime &bis)
{
    return newCashBatch(year, von, bis, MyBJ ? QString::number(MyBJ->JAHR()) : QString());
}

} // namespace accounts::cashbook
