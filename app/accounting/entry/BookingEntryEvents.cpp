// What the booking entry's fields, buttons and grid do when the user works in them: Enter moves on, leaving a field
// checks and completes it (the cursor stays in a field that refuses its text), and the look-up lists run on the
// fiscal year's database or, for the member side, on the member database.

#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"

#include "accounting/entry/EntryKeys.h"
#include "accounts/cashbook/CashAccounting.h"
#include "controls/basisTextbox.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/AddressLookups.h"
#include "forms/NextField.h"
#include "forms/StepErrors.h"
#include "platform/DataGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace accounting::entry {

namespace {

const forms::PickList entryMemberList{
    "SELECT MITGL_NR, NAME1, VORNAME, ID FROM ADRESSEN WHERE KZEHEMALIG = FALSE AND MITGL_NR > 0 ORDER BY MITGL_NR ASC",
    "MITGL_NR", "MITGL_NR", "MITGL_NR;Mitgliedsnummer|NAME1;Name|VORNAME;Vorname", "MITGL_NR"};

void setLookup(basisTextbox &field, const char *sql, const char *text, const char *key, const char *display)
{
    field.setAuswahlSQL(QLatin1String(sql));
    field.setAuswahlReturnField(QLatin1String(text));
    field.setAuswahlReturnKeyField(QLatin1String(key));
    field.setAuswahlDisplayFields(QString::fromUtf8(display));
    field.setButtonCaption(QStringLiteral("wählen"));
}

} // namespace

void bapiFIBUSTAPELBUCHUNGEN::connectFields()
{
    const Fields &f = m_fields;
    connect(f.txtBELEG_DAT, &basisTextbox::MyValidate, this,
            [this](bool &cancel) { cancel = judgesFieldLeft() && !dateLeft(); });
    onKeypadSign(*f.txtBELEG_NR, [this](int sign) { stepDocumentNumber(sign); });

    // The booking text offers the year's templates; choosing one fills the form from it.
    setLookup(*f.txtBUCHTEXT, "SELECT BUCHTEXT FROM BUCHUNGSVORLAGEN ORDER BY BUCHTEXT ASC", "BUCHTEXT", "BUCHTEXT",
              "BUCHTEXT;Buchungstext");
    connect(f.txtBUCHTEXT, &basisTextbox::ItemSelected, this,
            [this](const QVariant &chosen, bool &) { applyTemplate(chosen.toString()); });

    // A "-" typed over the whole amount begins a new amount with its sign, unless the amount waits for its side.
    onSignAfterAmount(
        *f.txtBETRAG,
        [this](int sign, bool overWhole) {
            const std::optional<money::Amount> amount = typedAmount();
            return amount && !amount->isZero() && (!overWhole || sign > 0 || m_amountAwaitsSide);
        },
        [this](int sign) { amountSign(sign); });
    connect(f.txtBETRAG->textBox(), &QLineEdit::textEdited, this, [this] { m_amountAwaitsSide = false; });
    connect(f.txtBETRAG, &basisTextbox::MyValidate, this,
            [this](bool &cancel) { cancel = judgesFieldLeft() && !amountLeft(); });
    f.txtBETRAG->textBox()->installEventFilter(this);

    using accounts::cashbook::YearEntry;
    for (Side which : {Side::Konto, Side::Gegenkonto}) {
        SideControls &controls = side(which);
        accounts::cashbook::setYearPickList(*controls.konto, YearEntry::Account);
        controls.konto->setButtonCaption(QStringLiteral("wählen"));
        connect(controls.konto, &basisTextbox::KeyUp, this,
                [this, which](int &) { XX_SetKontoLabels(which, side(which).konto->Text()); });
        connect(controls.konto, &basisTextbox::MyValidate, this,
                [this, which](bool &cancel) { cancel = judgesFieldLeft() && !accountLeft(which); });
        connect(controls.fix, &QCheckBox::toggled, this, [this, which](bool checked) {
            if (!m_filling)
                lockField(side(which).konto, checked);
        });
        const struct
        {
            basisTextbox *field;
            qint32 typ;
        } costs[] = {{controls.kostenstelle, 1}, {controls.kostentraeger, 2}};
        for (const auto &cost : costs) {
            accounts::cashbook::setYearPickList(*cost.field,
                                                cost.typ == 1 ? YearEntry::CostCentre : YearEntry::CostUnit);
            cost.field->setButtonCaption(QStringLiteral("wählen"));
            connect(cost.field, &basisTextbox::MyValidate, this,
                    [this, field = cost.field, typ = cost.typ](bool &cancel) {
                        cancel = judgesFieldLeft() && !costLeft(field, typ);
                    });
        }
    }
    accounts::cashbook::setYearPickList(*f.txtID_STEUER, YearEntry::TaxKey);
    f.txtID_STEUER->setButtonCaption(QStringLiteral("wählen"));
    connect(f.txtID_STEUER, &basisTextbox::ItemSelected, this, [this](const QVariant &key, bool &) {
        if (const auto found = taxKeyByNr(key.toInt()))
            XX_SetSteuerLabel(found);
        else
            m_labels.lblSTEUERPROZ->clear();
    });
    connect(f.txtID_STEUER, &basisTextbox::MyValidate, this,
            [this](bool &cancel) { cancel = judgesFieldLeft() && !taxCheck(true); });
    // The year's look-ups run on the year's database.
    for (basisTextbox *field : {f.txtBUCHTEXT, f.txtKONTO, f.txtGEGENKONTO, f.txtKostenstelle1, f.txtKostentraeger1,
                                f.txtKostenstelle2, f.txtKostentraeger2, f.txtID_STEUER})
        connect(field, &basisTextbox::BeforeButtonClick, this, [this](clsDbLayer *&layer, bool &cancel) {
            const auto current = year();
            layer = current ? current->myDbLayer() : nullptr;
            cancel = layer == nullptr;
        });

    forms::setPickList(*f.txtMitgliedsnummer, entryMemberList);
    f.txtMitgliedsnummer->SearchComboAuswahl = QStringLiteral("Name");
    connect(f.txtMitgliedsnummer, &basisTextbox::MyValidate, this,
            [this](bool &cancel) { cancel = judgesFieldLeft() && !memberLeft(); });
    connect(f.txtBuchungsart, &basisTextbox::ItemSelected, this, [this](const QVariant &, bool &) {
        if (!m_filling)
            XX_BuchungsartAktiv();
    });
    setLookup(*f.txtBJOURNAL, duesKeysOfMemberSql, "NAME", "NR", "NR;Nummer|NAME;Name");
    setLookup(*f.txtSPENDE, "SELECT NR, NAME, ID FROM STAMM2 WHERE ART = 'SPENDE' ORDER BY NAME ASC", "NAME", "NR",
              "NR;Nummer|NAME;Name");
    setLookup(*f.txtRECHNUNG, openInvoicesOfMemberSql, "DATUM", "ID",
              "DATUM;RE.-Datum|MITGL_NR;Mitgl.-Nr.|VORNAME;Vorname|NAME1;Nachname|BETRAG;Betrag");
    for (basisTextbox *link : {f.txtBJOURNAL, f.txtRECHNUNG}) {
        connect(link, &basisTextbox::BeforeButtonClick, this, [this, link](clsDbLayer *&, bool &cancel) {
            cancel = !m_member;
            if (m_member)
                link->setAuswahlValues({m_member->adrInr});
        });
    }
    for (basisTextbox *link : {f.txtBJOURNAL, f.txtRECHNUNG, f.txtSPENDE})
        connect(link, &basisTextbox::ItemSelected, this,
                [this](const QVariant &, bool &) { m_cmdBuchtextErstellen->setEnabled(true); });

    // Enter completes a field before the cursor moves on, so that the fields it opens are the next stops.
    for (Side which : {Side::Konto, Side::Gegenkonto})
        connect(side(which).konto, &basisTextbox::EnterPressed, this, [this, which] {
            bool number = false;
            const qint32 nr = side(which).konto->Text().trimmed().toInt(&number);
            const auto current = year();
            if (!number || nr <= 0 || !current)
                return;
            // An account that could not be read completes nothing: leaving the field, which follows, says why.
            const pattern::ErrorScope reading(yearFileContext(*current));
            if (!current->KontoNichtVorhanden(nr) && !reading.failed())
                XX_KontoAuswahlZusatz(which, nr);
        });
    connect(f.txtMitgliedsnummer, &basisTextbox::EnterPressed, this, [this] {
        // A member found opens the kind, where the cursor goes; an unknown number is told once, when the field
        // is left.
        if (memberByNumber(m_fields.txtMitgliedsnummer->Text().trimmed().toLongLong()))
            memberLeft();
        else
            forms::focusNextField(m_fields.txtMitgliedsnummer->textBox());
    });
    for (basisTextbox *field :
         {f.txtBELEG_DAT, f.txtBELEG_NR, f.txtBUCHTEXT, f.txtBETRAG, f.txtKONTO, f.txtKostenstelle1,
          f.txtKostentraeger1, f.txtGEGENKONTO, f.txtKostenstelle2, f.txtKostentraeger2, f.txtID_STEUER,
          f.txtBuchungsart, f.txtBJOURNAL, f.txtRECHNUNG, f.txtSPENDE})
        forms::enterMovesOn(*field);

    connect(m_cmdBuchen, &QPushButton::clicked, this, [this] { Buchen(); });
    connect(m_cmdLoeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(m_cmdBeenden, &QPushButton::clicked, this, [this] { Beenden(); });
    connect(m_cmdBuchtextErstellen, &QPushButton::clicked, this, [this] { buildBookingText(); });
    connect(m_grid, &platform::DataGrid::RowColChange, this, [this](int) { gridRowChosen(); });
    connect(m_grid, &platform::DataGrid::RowFormat, this,
            [this](const platform::DataGridRowValues &values, QString &style) {
                const auto booking =
                    m_bookings ? m_bookings->Item(values.Value(QStringLiteral("ColIndex")).toInt()) : nullptr;
                if (booking && booking->Status() == pattern::StatusNew)
                    style = QStringLiteral("NewLine");
            });
    connect(m_grid, &platform::DataGrid::DblClick, this, [this] {
        qint32 position = m_grid->CurrentColIndex();
        Q_EMIT DblClick(position);
    });
}

bool bapiFIBUSTAPELBUCHUNGEN::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fields.txtBETRAG->textBox() && event->type() == QEvent::FocusIn)
        m_labels.lblInformation->setText(QStringLiteral("(+)=SOLL-Buchung   (-)=HABEN-Buchung"));
    return QWidget::eventFilter(watched, event);
}

} // namespace accounting::entry
