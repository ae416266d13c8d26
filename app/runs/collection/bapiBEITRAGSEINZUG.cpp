/*
 * Builds the settings panel of a collection run and moves values between its fields and the run.
 * setParentObj clears the fields and fills them from the run; DataToBapi goes the other way, and
 * nothing reaches the run before it is called. What can be edited depends on the read-only flag
 * together with the two pairs of radio buttons, so the apply methods and setReadOnly combine both.
 * Validate looks at the fields alone, not at the run, and does not trigger the writing.
 */
#include "runs/collection/bapiBEITRAGSEINZUG.h"

#include "controls/basisTextbox.h"
#include "forms/Layout.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"
#include "platform/PlainText.h"
#include "selection/bapiSELEKTION.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace runs::collection {

namespace {

// Must equal the number of slots in the table below: DataToBapi writes one bank per slot, so a
// longer list would lose its last entries without notice.
constexpr int bapiBEITRAGSEINZUGMaxBanks = 5;
const QString bapiBEITRAGSEINZUGDigits = QStringLiteral("0123456789");

// The caption is read as UTF-8 because captions may hold umlauts, while object names are plain
// Latin-1. The parent widget owns the field.
basisTextbox *bapiBEITRAGSEINZUGField(QWidget *parent, const char *name, const char *caption)
{
    auto *box = new basisTextbox(parent);
    box->setObjectName(QLatin1String(name));
    box->setCaption(QString::fromUtf8(caption));
    return box;
}

QRadioButton *bapiBEITRAGSEINZUGOption(QWidget *parent, const char *name, const char *caption)
{
    auto *option = new QRadioButton(QString::fromUtf8(caption), parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

// The allowed bank codes as the run stores them, in slot order.
using bapiBEITRAGSEINZUGBankSetter = void (clsBEITRAGSEINZUEGEItem::*)(const QString &);
using bapiBEITRAGSEINZUGBankGetter = QString (clsBEITRAGSEINZUEGEItem::*)() const;
// Pairs of member pointers let the five numbered fields be read and written in a loop. Their order
// decides which list row goes into which field.
const std::pair<bapiBEITRAGSEINZUGBankGetter, bapiBEITRAGSEINZUGBankSetter> bapiBEITRAGSEINZUGBanks[] = {
    {&clsBEITRAGSEINZUEGEItem::NURBLZ1, &clsBEITRAGSEINZUEGEItem::setNURBLZ1},
    {&clsBEITRAGSEINZUEGEItem::NURBLZ2, &clsBEITRAGSEINZUEGEItem::setNURBLZ2},
    {&clsBEITRAGSEINZUEGEItem::NURBLZ3, &clsBEITRAGSEINZUEGEItem::setNURBLZ3},
    {&clsBEITRAGSEINZUEGEItem::NURBLZ4, &clsBEITRAGSEINZUEGEItem::setNURBLZ4},
    {&clsBEITRAGSEINZUEGEItem::NURBLZ5, &clsBEITRAGSEINZUEGEItem::setNURBLZ5},
};

} // namespace

// Creates the three tab pages, then connects the signals, then sets the starting state. That order
// matters: clearForm and setReadOnly touch widgets from every page, so these must exist by then.
bapiBEITRAGSEINZUG::bapiBEITRAGSEINZUG(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bapiBEITRAGSEINZUG"));
    m_name = bapiBEITRAGSEINZUGField(this, "txtNameVerein", "Name des Vereins");
    m_datum = bapiBEITRAGSEINZUGField(this, "txtBuchungsdatumOpos", "FIBU Buchungsdatum");
    m_datum->setAllowedChars(bapiBEITRAGSEINZUGDigits + QLatin1Char('.'));
    // Ten characters hold a date as dd.MM.yyyy, the form in which XX_DataToForm shows it.
    m_datum->setMaxLength(10);
    m_selektion = new selectionscreens::bapiSELEKTION(this);
    m_selektion->setObjectName(QStringLiteral("bapiSELEKTION1"));
    m_selektion->AskForAbteilung = true;

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("C1Tab"));
    auto *accountPage = new QWidget(m_tabs);
    // Radio buttons with the same parent exclude one another. The account pair and the purpose
    // pair therefore sit on separate pages; on one page without button groups, choosing an account
    // would uncheck the purpose.
    m_optVereinskonto = bapiBEITRAGSEINZUGOption(accountPage, "optVereinskonto", "Vereinskonto für Einzug verwenden");
    m_optKontodatenAbteilung = bapiBEITRAGSEINZUGOption(accountPage, "optKontodatenAbteilung",
                                                        "Kontodaten der jeweiligen Abteilung verwenden");
    m_blz = bapiBEITRAGSEINZUGField(accountPage, "txtBLZVereinskonto", "BLZ");
    m_blz->setAllowedChars(bapiBEITRAGSEINZUGDigits);
    m_blz->setMaxLength(8);
    m_konto = bapiBEITRAGSEINZUGField(accountPage, "txtKontoNrVereinskonto", "Kontonr. des Vereinskontos");
    m_konto->setAllowedChars(bapiBEITRAGSEINZUGDigits);
    for (basisTextbox *account : {m_blz, m_konto})
        account->setIndentation(2600);
    forms::column(accountPage, {m_optVereinskonto, m_optKontodatenAbteilung, m_blz, m_konto, forms::stretch});
    m_tabs->addTab(accountPage, QStringLiteral("&Zielkonto"));

    m_purposePage = new QWidget(m_tabs);
    m_optVZweckAbteilung = bapiBEITRAGSEINZUGOption(m_purposePage, "optVZweckAbteilung",
                                                    "Autom. des Verwendungszwecks (Buchungstext Beitragsschlüssel)");
    m_optGenerellerVZweck =
        bapiBEITRAGSEINZUGOption(m_purposePage, "optGenerellerVZweck", "Generellen Verwendungszweck verwenden");
    for (int line = 0; line < 3; ++line) {
        // Only the first line has a caption, as the three fields form one text. The empty name is
        // replaced at once by txtVZweck1 to txtVZweck3.
        m_vzweck[line] = bapiBEITRAGSEINZUGField(m_purposePage, "", line == 0 ? "Verwendungszweck" : "");
        m_vzweck[line]->setObjectName(QStringLiteral("txtVZweck%1").arg(line + 1));
        m_vzweck[line]->setMaxLength(50);
    }
    forms::column(m_purposePage,
                  {m_optVZweckAbteilung, m_optGenerellerVZweck, m_vzweck[0], m_vzweck[1], m_vzweck[2], forms::stretch});
    // This page has to stay the second one added, because XX_DataToForm shows and hides it by
    // index 1.
    m_tabs->addTab(m_purposePage, QStringLiteral("Verwendungszweck"));

    auto *bankPage = new QWidget(m_tabs);
    m_banks = new QListWidget(bankPage);
    m_banks->setObjectName(QStringLiteral("lstBLZ"));
    m_neueBlz = bapiBEITRAGSEINZUGField(bankPage, "txtNeueBLZ", "Bankleitzahl");
    m_neueBlz->setAllowedChars(bapiBEITRAGSEINZUGDigits);
    m_neueBlz->setMaxLength(8);
    m_add = new QPushButton(QStringLiteral("Hinzufügen"), bankPage);
    m_add->setObjectName(QStringLiteral("cmdBLZAdd"));
    m_remove = new QPushButton(QStringLiteral("Entfernen"), bankPage);
    m_remove->setObjectName(QStringLiteral("cmdBLZDEL"));
    forms::column(bankPage, {new platform::PlainLabel(
                                 QStringLiteral("Bei Lastschrifteneinzug nur folgende Banken verwenden:"), bankPage),
                             forms::wide(m_banks), forms::row({forms::wide(m_neueBlz), m_add, m_remove})});
    m_tabs->addTab(bankPage, QStringLiteral("Banken"));

    forms::column(this, {m_name, m_datum, m_selektion, forms::wide(m_tabs)});
    // A switch makes both buttons of a pair send toggled, one off and one on; reacting to "on"
    // alone applies the change once.
    for (QRadioButton *option : {m_optVereinskonto, m_optKontodatenAbteilung})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                applyAccountOption();
        });
    for (QRadioButton *option : {m_optVZweckAbteilung, m_optGenerellerVZweck})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                applyPurposeOption();
        });
    connect(m_add, &QPushButton::clicked, this, &bapiBEITRAGSEINZUG::addBank);
    connect(m_remove, &QPushButton::clicked, this, &bapiBEITRAGSEINZUG::removeBank);
    clearForm();
    setReadOnly(true);
}

// Clearing comes first because the banks are appended to the list and would otherwise pile up
// behind those of the previous run. Null leaves the panel empty. A run that is not new leaves the
// read-only flag as it was.
void bapiBEITRAGSEINZUG::setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGEItem> &run)
{
    m_run = run;
    clearForm();
    if (run)
        XX_DataToForm();
}

void bapiBEITRAGSEINZUG::clearForm()
{
    for (basisTextbox *box : {m_name, m_datum, m_blz, m_konto, m_neueBlz, m_vzweck[0], m_vzweck[1], m_vzweck[2]})
        box->setText(QString());
    m_optKontodatenAbteilung->setChecked(true);
    m_optVZweckAbteilung->setChecked(true);
    // Called directly, since a radio button that is already checked sends no toggled signal and
    // the dependent fields would keep their old state.
    applyAccountOption();
    applyPurposeOption();
    m_banks->clear();
    m_selektion->ClearForm();
}

// Needs a run in m_run and a cleared form; setParentObj provides both.
void bapiBEITRAGSEINZUG::XX_DataToForm()
{
    const clsBEITRAGSEINZUEGEItem &run = *m_run;
    // A new run lifts the read-only state before the fields are filled, because the button states
    // further down depend on m_readOnly.
    const bool isNew = run.Status() == pattern::StatusNew;
    if (isNew)
        setReadOnly(false);
    m_name->setText(run.NAMEVEREIN());
    m_blz->setText(run.BLZVEREINSKONTO());
    m_konto->setText(run.KONTOVEREINSKONTO());
    m_selektion->SetData(qint16(run.SELEKTIONSTYP()), run.ABTEILUNGVon(), run.ABTEILUNGBis(), run.BSVon(), run.BSBis(),
                         run.SELKRITERIUM1(), run.SELKRITERIUM2(), run.SELKRITERIUM3(), run.SELKRITERIUM4());
    // The zero date stands for "no date" and is shown as an empty field; DataToBapi turns an empty
    // or unreadable field back into it.
    m_datum->setText(run.OPOSDATUM().date() > conv::zeroDate() ? run.OPOSDATUM().toString(QStringLiteral("dd.MM.yyyy"))
                                                               : QString());
    for (int line = 0; line < 3; ++line)
        m_vzweck[line]->setText(line == 0 ? run.VZWECK1() : line == 1 ? run.VZWECK2() : run.VZWECK3());
    // Empty slots are skipped, which closes gaps: banks in slots 1 and 3 appear as two rows, and
    // DataToBapi stores them in slots 1 and 2.
    for (const auto &[getter, setter] : bapiBEITRAGSEINZUGBanks)
        if (const QString bank = (run.*getter)(); !bank.isEmpty())
            m_banks->addItem(bank);
    // Worked out again here, because setReadOnly counted the list before these banks were in it.
    m_add->setEnabled(!m_readOnly && m_banks->count() < bapiBEITRAGSEINZUGMaxBanks);
    m_remove->setEnabled(!m_readOnly && m_banks->count() > 0);
    // A new run starts on the club account, whatever its defaults say.
    if (isNew || run.KZVEREINSKONTO())
        m_optVereinskonto->setChecked(true);
    else
        m_optKontodatenAbteilung->setChecked(true);
    // Passed on explicitly: if clearForm has already checked the department option, checking it
    // again sends no signal.
    m_selektion->setKZNurAbteilung(m_optKontodatenAbteilung->isChecked());
    // Purpose lines are offered for direct debits alone. On other runs the page is hidden, yet its
    // fields are still filled here and written back by DataToBapi.
    m_tabs->setTabEnabled(1, run.ART() == clsBEITRAGSEINZUEGEItem::Lastschrift);
    m_tabs->setTabVisible(1, run.ART() == clsBEITRAGSEINZUEGEItem::Lastschrift);
    m_datum->setCaption(run.ART() == clsBEITRAGSEINZUEGEItem::Rechnung ? QStringLiteral("Rechnungsdatum")
                                                                       : QStringLiteral("FIBU Buchungsdatum"));
    (run.KZGENERELLVZWECK() ? m_optGenerellerVZweck : m_optVZweckAbteilung)->setChecked(true);
    applyPurposeOption();
}

// With department accounts the club's bank code and account number cannot be edited, and the
// selection is told to work by department. The texts stay in the fields, so switching back brings
// them up again.
void bapiBEITRAGSEINZUG::applyAccountOption()
{
    const bool departments = m_optKontodatenAbteilung->isChecked();
    m_blz->setReadOnly(m_readOnly || departments);
    m_konto->setReadOnly(m_readOnly || departments);
    m_selektion->setKZNurAbteilung(departments);
}

// The automatic purpose locks the three lines but does not empty them, so DataToBapi still stores
// their text.
void bapiBEITRAGSEINZUG::applyPurposeOption()
{
    const bool automatic = m_optVZweckAbteilung->isChecked();
    for (basisTextbox *line : m_vzweck)
        line->setReadOnly(m_readOnly || automatic);
}

void bapiBEITRAGSEINZUG::setReadOnly(bool value)
{
    // Set before anything else, because applyPurposeOption reads the member and not the parameter.
    m_readOnly = value;
    for (basisTextbox *box : {m_name, m_neueBlz, m_datum})
        box->setReadOnly(value);
    m_selektion->setReadOnly(value);
    for (QRadioButton *option :
         {m_optVereinskonto, m_optKontodatenAbteilung, m_optVZweckAbteilung, m_optGenerellerVZweck})
        option->setEnabled(!value);
    m_add->setEnabled(!value && m_banks->count() < bapiBEITRAGSEINZUGMaxBanks);
    m_remove->setEnabled(!value && m_banks->count() > 0);
    // Lifting the read-only state must not open the account fields while department accounts are
    // chosen.
    m_blz->setReadOnly(value || m_optKontodatenAbteilung->isChecked());
    m_konto->setReadOnly(value || m_optKontodatenAbteilung->isChecked());
    applyPurposeOption();
}

void bapiBEITRAGSEINZUG::addBank()
{
    const QString bank = m_neueBlz->Text();
    // The limit is tested here as well as through the button state, so the list cannot outgrow the
    // slots.
    if (m_banks->count() >= bapiBEITRAGSEINZUGMaxBanks || bank.trimmed().isEmpty())
        return;
    m_banks->addItem(bank);
    m_neueBlz->setText(QString());
    m_neueBlz->setFocus();
    // The fifth bank switches the button off: the count is then 5, and 5 < 5 is false.
    m_add->setEnabled(m_banks->count() < bapiBEITRAGSEINZUGMaxBanks);
    m_remove->setEnabled(true);
}

void bapiBEITRAGSEINZUG::removeBank()
{
    QListWidgetItem *selected = m_banks->currentItem();
    if (!selected)
        return;
    // Deleting the item also takes it out of the list widget, so the counts below are already
    // lower by one.
    delete selected;
    m_add->setEnabled(m_banks->count() < bapiBEITRAGSEINZUGMaxBanks);
    m_remove->setEnabled(m_banks->count() > 0);
}

void bapiBEITRAGSEINZUG::DataToBapi()
{
    if (!m_run)
        return;
    clsBEITRAGSEINZUEGEItem &run = *m_run;
    // Has to run first: it brings the selection's public values up to date, and those are copied
    // into the run below.
    m_selektion->DataToBapi();
    run.setNAMEVEREIN(m_name->Text());
    run.setBLZVEREINSKONTO(m_blz->Text());
    run.setKONTOVEREINSKONTO(m_konto->Text());
    bool ok = false;
    // Text that is no date does not stop the transfer; the run gets the zero date instead.
    const QDateTime date = conv::CDate(m_datum->Text(), &ok);
    run.setOPOSDATUM(ok ? conv::dateTime(date.date()) : conv::dateTime(conv::zeroDate()));
    run.setSELEKTIONSTYP(m_selektion->Selektionstyp);
    run.setSELKRITERIUM1(m_selektion->SelKriterium1);
    run.setSELKRITERIUM2(m_selektion->SelKriterium2);
    run.setSELKRITERIUM3(m_selektion->SelKriterium3);
    run.setSELKRITERIUM4(m_selektion->SelKriterium4);
    // These two are assigned to the run as plain members, and XX_DataToForm does not read them
    // back into the selection.
    run.SelektionsStichtag = m_selektion->Stichtag;
    run.SelektionsAbteilungen = m_selektion->Abteilungen;
    // Each choice is stored as two opposite flags. Both are written from one radio button, so they
    // cannot contradict each other.
    const bool clubAccount = m_optVereinskonto->isChecked();
    run.setKZVEREINSKONTO(clubAccount);
    run.setKZKONTODATENABT(!clubAccount);
    const bool automatic = m_optVZweckAbteilung->isChecked();
    run.setKZVZWECKABT(automatic);
    run.setKZGENERELLVZWECK(!automatic);
    run.setVZWECK1(m_vzweck[0]->Text());
    run.setVZWECK2(m_vzweck[1]->Text());
    run.setVZWECK3(m_vzweck[2]->Text());
    int slot = 0;
    // Slots beyond the end of the list are emptied, so a removed bank does not linger: with two
    // rows, slots 3 to 5 receive an empty text.
    for (const auto &[getter, setter] : bapiBEITRAGSEINZUGBanks) {
        (run.*setter)(slot < m_banks->count() ? m_banks->item(slot)->text() : QString());
        ++slot;
    }
}

bool bapiBEITRAGSEINZUG::Validate()
{
    // Refreshes the selection's values, since Selektionstyp could otherwise still hold an earlier
    // choice. The run itself is not changed.
    m_selektion->DataToBapi();
    // All three conditions must hold: with the club account or another kind of selection, an empty
    // department is accepted.
    if (m_optKontodatenAbteilung->isChecked() &&
        m_selektion->Selektionstyp == selectionscreens::bapiSELEKTION::DepartmentRange &&
        m_selektion->InhaltAbteilungVon().isEmpty()) {
        platform::MsgBox(QStringLiteral("Bitte geben Sie eine Abteilung an."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return false;
    }
    return true;
}

} // namespace runs::collection
