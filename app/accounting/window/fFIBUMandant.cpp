/*
 * Edits one client of the accounting and, for a new one, leads on to the choice of its chart of
 * accounts. Tables name the controls and the client's properties; the constructor builds the
 * fields from them and binds them, so the binder carries values between the fields and the client.
 * setParentObj fills a new client's defaults before binding it. On saving, the first year's name
 * is set before validation, the DATEV numbers are checked, write stores the client, and the
 * after-save step takes over a chart for a new client before the accounting restarts. applyLocks
 * must follow each change of client, read-only state or VAT switch.
 */
#include "fFIBUMandant.h"

#include "ClientCommands.h"
#include "fFIBUKontenrahmenAuswahl.h"
#include "platform/PlainText.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "fibu/lifecycle/StandardCharts.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "fibu/root/FiscalCalendar.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/members/clsHISTORY.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace accounting::window {

namespace {

using Item = clsFIBUMANDANTENItem;

// The longest caption, "Erstes Buchungsjahr ab", sets where every field's input begins (twips).
constexpr int captionIndentation = 2800;

// The fields the validation names by keys of their own, and the club's name, which no client holds.
constexpr pattern::Property clubNameProperty{"VEREINSNAME"};
constexpr pattern::Property intervalProperty{"INTERVALL"};

// The order counts: the constructor binds the first six entries, which end with chkKZUSTVOR, then
// the interval, then the rest. An entry added before chkKZUSTVOR means raising both sixes there.
const forms::Binding fFIBUMandantBindings[] = {
    {.control = "txtMandant", .property = Item::Prop::KURZNAME, .flags = forms::Required},
    {.control = "txtSTRASSE", .property = Item::Prop::STRASSE},
    {.control = "txtPLZ", .property = Item::Prop::PLZ},
    {.control = "txtOrt", .property = Item::Prop::ORT},
    {.control = "txtANSPRECHPARTNER", .property = Item::Prop::ANSPRECHPARTNER},
    {.control = "chkKZUSTVOR", .property = Item::Prop::KZUSTVOR, .format = forms::Format::Bool},
    {.control = "txtFinanzamt", .property = Item::Prop::FA},
    {.control = "txtSteuernummer", .property = Item::Prop::STEUERNUMMER},
    {.control = "txtWirtschaftsjahrVom", .property = Item::Prop::WJ_VON, .flags = forms::Required},
    {.control = "txtWirtschaftsjahrBis", .property = Item::Prop::WJ_BIS, .flags = forms::Required},
    {.control = "txtErstesBuchungsjahr",
     .property = Item::Prop::ERSTES_BJ,
     .format = forms::Format::Date,
     .flags = forms::Required},
    {.control = "chkUmsatzsteuer", .property = Item::Prop::KZBU_UST, .format = forms::Format::Bool},
    {.control = "chkOffenePosten", .property = Item::Prop::KZBU_OP, .format = forms::Format::Bool},
    {.control = "chkKostenstellen", .property = Item::Prop::KZBU_KOST, .format = forms::Format::Bool},
    {.control = "txtWKZ", .property = Item::Prop::WKZ, .flags = forms::Required},
};

// Bound through a getter and an empty setter of its own, because the value comes from the club's
// settings and not from the client.
const forms::Binding fFIBUMandantClubName = {
    .control = "txtVereinsname", .property = clubNameProperty, .flags = forms::ReadOnly};
const forms::Binding fFIBUMandantInterval = {.control = "txtUSTVORINTERVALL", .property = intervalProperty};

// The DATEV numbers show "0" where the client holds nothing.
struct DatevField
{
    const char *control;
    pattern::Property property;
    // Getter and setter are held as member pointers, so that one loop in the constructor can bind
    // all the DATEV fields with the same handling of empty values.
    QString (Item::*get)() const;
    void (Item::*set)(const QString &);
};

const DatevField fFIBUMandantDatev[] = {
    {"txtDATEV_BERATERNR", Item::Prop::DATEV_BERATERNR, &Item::DATEV_BERATERNR, &Item::setDATEV_BERATERNR},
    {"txtDATEV_MANDANTENNR", Item::Prop::DATEV_MANDANTENNR, &Item::DATEV_MANDANTENNR, &Item::setDATEV_MANDANTENNR},
    {"txtDATEV_KONTROLLZAHL", Item::Prop::DATEV_KONTROLLZAHL, &Item::DATEV_KONTROLLZAHL, &Item::setDATEV_KONTROLLZAHL},
    {"txtDATEV_BERATERNAME", Item::Prop::DATEV_BERATERNAME, &Item::DATEV_BERATERNAME, &Item::setDATEV_BERATERNAME},
};

// clang-format off
const forms::FieldRow<fFIBUMandant::Fields> fFIBUMandantFields[] = {
    {FIELD(fFIBUMandant, txtVereinsname), {"Vereinsname"}},
    {FIELD(fFIBUMandant, txtMandant), {"Mandant"}},
    {FIELD(fFIBUMandant, txtSTRASSE), {"Strasse"}},
    {FIELD(fFIBUMandant, txtPLZ), {"PLZ und Ort", 5, controls::fmtInteger}},
    {FIELD(fFIBUMandant, txtOrt), {"Ort", 30}},
    {FIELD(fFIBUMandant, txtANSPRECHPARTNER), {"Ansprechpartner"}},
    {FIELD(fFIBUMandant, txtUSTVORINTERVALL), {"Intervall", 0, controls::fmtChoice, 0, "monatlich;vierteljährlich;jährlich"}},
    {FIELD(fFIBUMandant, txtFinanzamt), {"Finanzamt"}},
    {FIELD(fFIBUMandant, txtSteuernummer), {"Steuernummer"}},
    {FIELD(fFIBUMandant, txtWirtschaftsjahrVom), {"Wirtschaftsjahr vom", 5}},
    {FIELD(fFIBUMandant, txtWirtschaftsjahrBis), {"bis", 5}},
    {FIELD(fFIBUMandant, txtErstesBuchungsjahr), {"Erstes Buchungsjahr ab", 10, controls::fmtDate}},
    {FIELD(fFIBUMandant, txtWKZ), {"Währung", 0, controls::fmtChoice, 0, "EUR"}},
    {FIELD(fFIBUMandant, txtDATEV_BERATERNR), {"Berater-Nr.", 5}},
    {FIELD(fFIBUMandant, txtDATEV_MANDANTENNR), {"Mandanten-Nr."}},
    {FIELD(fFIBUMandant, txtDATEV_KONTROLLZAHL), {"Kontrollzahl"}},
    {FIELD(fFIBUMandant, txtDATEV_BERATERNAME), {"Berater-Name"}},
};
// clang-format on

basisCheckbox *fFIBUMandantSwitch(QWidget *parent, const char *name, const char *caption)
{
    auto *box = new basisCheckbox(parent);
    box->setObjectName(QLatin1String(name));
    box->setCaption(QString::fromUtf8(caption));
    box->setIndentation(captionIndentation);
    return box;
}

// Gives an empty name when there is no current application or its settings have no entry. The
// settings count from 1, so Item(1) is the first.
QString clubName()
{
    clsApplication *members = basAllgemein::currentApplication();
    const auto settings = members ? members->Einstellungen() : nullptr;
    return settings && settings->CountAll() > 0 ? settings->Item(1)->Verein() : QString();
}

QLabel *note(QWidget *parent, const char *text)
{
    auto *label = new platform::PlainLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

fFIBUMandant::fFIBUMandant(QWidget *parent)
    : EditDialog(QStringLiteral("fFIBUMandant"), parent), m_binder(*this, objectName())
{
    setWindowTitle(QStringLiteral("Mandant"));
    // The callback runs once for each row of the table and returns the field that makeFields
    // stores. The switches are not in the table and are made by hand, one of them in here.
    forms::makeFields(m_fields, fFIBUMandantFields, [this](const char *name, const forms::FieldLook &look) {
        // The VAT switch stands before its interval: made before it, it comes before it in the Tab order.
        if (QLatin1String(name) == QLatin1String("txtUSTVORINTERVALL"))
            m_fields.chkKZUSTVOR = fFIBUMandantSwitch(this, "chkKZUSTVOR", "USt.-Voranmeldung");
        auto *field = controls::inputField(this, QLatin1String(name), QString::fromUtf8(look.caption), look.input);
        field->setIndentation(captionIndentation);
        if (look.maxLength > 0)
            field->setMaxLength(look.maxLength);
        // The list is given first and then loaded into the combo box. Fields without a list stay
        // as inputField made them.
        if (look.list) {
            field->setTyp(1);
            field->setAuswahlSQL(QString::fromUtf8(look.list));
            field->LoadDataForCombo();
        }
        return field;
    });
    // These switches are bound below by their object names, so the names given here must match the
    // control names in the binding table.
    Fields &f = m_fields;
    f.chkUmsatzsteuer = fFIBUMandantSwitch(this, "chkUmsatzsteuer", "Buchen mit Umsatzsteuer");
    f.chkOffenePosten = fFIBUMandantSwitch(this, "chkOffenePosten", "Buchen mit offenen Posten");
    f.chkKostenstellen = fFIBUMandantSwitch(this, "chkKostenstellen", "Buchen mit Kostengruppen");
    f.txtOrt->setShowLabel(false);
    // The interval stands beside its switch.
    f.txtUSTVORINTERVALL->setIndentation(900);
    f.txtErstesBuchungsjahr->setButtonCaption(QStringLiteral("wählen"));
    // The club's name is only shown, so it is kept out of the Tab order; applyLocks keeps it
    // read-only as well.
    f.txtVereinsname->setFocusPolicy(Qt::NoFocus);

    const DialogButtons buttons = okCancelRow(this);
    auto *hint = forms::group(
        "Hinweis",
        {note(this, "Um ein abweichendes Wirtschaftsjahr anzulegen geben Sie bitte z.B. folgende Werte in die "
                    "Felder ein:"),
         note(this, "Wirtschaftsjahr vom: 01.10    bis: 30.09")});
    forms::column(this,
                  {f.txtVereinsname, f.txtMandant, f.txtSTRASSE, forms::row({forms::wide(f.txtPLZ), f.txtOrt}),
                   f.txtANSPRECHPARTNER, forms::row({f.chkKZUSTVOR, forms::wide(f.txtUSTVORINTERVALL)}), f.txtFinanzamt,
                   f.txtSteuernummer, forms::row({forms::wide(f.txtWirtschaftsjahrVom), "z.B. 01.01"}),
                   forms::row({forms::wide(f.txtWirtschaftsjahrBis), "z.B. 31.12"}), f.txtErstesBuchungsjahr, f.txtWKZ,
                   forms::group("Buchungseigenschaften", {f.chkUmsatzsteuer, f.chkOffenePosten, f.chkKostenstellen}),
                   forms::group("DATEV Diskette", {f.txtDATEV_BERATERNR, f.txtDATEV_MANDANTENNR,
                                                   f.txtDATEV_KONTROLLZAHL, f.txtDATEV_BERATERNAME}),
                   hint, forms::stretch, buttons.row});

    // The binder looks up its controls by name, so all fields and switches have to exist before
    // the first bind.
    m_binder.bind(fFIBUMandantClubName, {[] { return QVariant(clubName()); }, [](const QVariant &) {}});
    m_binder.bind(std::span(fFIBUMandantBindings).first(6));
    // The interval goes through lambdas with the client's own getter and setter. They ask client()
    // on each call, so they follow a later change of the bound client.
    m_binder.bind(fFIBUMandantInterval,
                  {[this] { return QVariant(client()->USTVORINTERVALL()); },
                   [this](const QVariant &value) { client()->setUSTVORINTERVALL(value.toString()); }});
    m_binder.bind(std::span(fFIBUMandantBindings).subspan(6));
    for (const DatevField &datev : fFIBUMandantDatev) {
        m_binder.bind(forms::Binding{.control = datev.control, .property = datev.property},
                      {[this, get = datev.get] {
                           // Showing "0" for an empty number also keeps untouched fields valid: 0
                           // - 0 = 0 passes DatevdatenOK, while three empty texts would fail
                           // there.
                           const QString value = (client().get()->*get)();
                           return QVariant(value.isEmpty() ? QStringLiteral("0") : value);
                       },
                       [this, set = datev.set](const QVariant &value) { (client().get()->*set)(value.toString()); }});
    }
    // The first fiscal year's name follows the fiscal year and the first day as they were typed.
    form().setBeforeValidate([this] {
        // Done before validation and not in write, so the name is on the client when the checks
        // run. An unusable first day gives an empty name.
        client()->setBuchungsjahr(
            firstYearName(client()->WJ_VON(), client()->WJ_BIS(), conv::CDate(client()->ERSTES_BJ()).date()));
    });
    form().addPage(m_binder);
    // Compares the three DATEV numbers with each other, which a rule for a single field cannot do.
    // A false result comes after checkDatev has told the user why.
    form().setFieldChecks([this] { return checkDatev(); });
    form().setWrite([this] { write(); });
    // The chart is taken over before the restart, so the restarted accounting finds it in place.
    // An existing client skips that step and goes straight to the restart.
    form().setAfterSave([this] {
        if (m_wasNew)
            takeOverChart(*client());
        RestartConFibu();
    });
    connect(f.chkKZUSTVOR, &basisCheckbox::Click, this, &fFIBUMandant::chkKZUSTVOR_Click);
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUMandant::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUMandant::XX_Schliessen);
}

// Empty until setParentObj has bound a client. applyLocks allows for that; the binding lambdas,
// checks and write use the result without a test and need a bound client.
std::shared_ptr<clsFIBUMANDANTENItem> fFIBUMandant::client() const
{
    return m_binder.itemAs<clsFIBUMANDANTENItem>();
}

std::shared_ptr<clsFIBUMANDANTENItem> fFIBUMandant::ParentObj() const
{
    return client();
}

// The order matters: defaults go into the client first, the binder then shows them, and the locks
// come last because they read the client's status and the VAT switch's shown value.
void fFIBUMandant::setParentObj(const std::shared_ptr<clsFIBUMANDANTENItem> &item)
{
    if (item && item->Status() == pattern::StatusNew) {
        // A new client's defaults are its values, so that nothing counts as typed before the user types.
        if (item->WJ_VON().isEmpty())
            item->setWJ_VON(QStringLiteral("01.01"));
        if (item->WJ_BIS().isEmpty())
            item->setWJ_BIS(QStringLiteral("31.12"));
        // A first day that is no date, or lies before 1900, counts as missing and becomes 1
        // January of the current year; in 2024 that is 01.01.2024. firstYearName draws the same
        // line at 1900.
        if (!conv::CDate(item->ERSTES_BJ()).date().isValid() || conv::CDate(item->ERSTES_BJ()).date().year() < 1900)
            item->setERSTES_BJ(conv::dateTime(QDate(platform::now().date().year(), 1, 1)));
        if (item->WKZ().isEmpty())
            item->setWKZ(QStringLiteral("EUR"));
        // Set without looking at the old value, unlike the defaults above: a new client starts
        // with VAT posting switched on each time it is handed in.
        item->setKZBU_UST(true);
    }
    m_binder.setItem(item);
    form().setItem(item);
    applyLocks();
}

// The base class goes first, since applyLocks reads ReadOnly() and puts this dialog's own locks on
// top of the new state.
void fFIBUMandant::setReadOnly(bool value)
{
    EditDialog::setReadOnly(value);
    applyLocks();
}

// Works out each lock from the current state and not from the previous lock, so it can be called
// again at any time. Without a client nothing counts as new and the fiscal year fields stay
// locked.
void fFIBUMandant::applyLocks()
{
    const auto item = client();
    const bool isNew = item && item->Status() == pattern::StatusNew;
    m_fields.txtVereinsname->setReadOnly(true);
    for (basisTextbox *field : {m_fields.txtWirtschaftsjahrVom, m_fields.txtWirtschaftsjahrBis,
                                m_fields.txtErstesBuchungsjahr, m_fields.txtWKZ}) {
        // Editable only for a new client in a dialog that is not read-only. Once the client
        // exists, its fiscal year, first year and currency are fixed.
        field->setReadOnly(!isNew || ReadOnly());
        field->setFocusPolicy(isNew ? Qt::StrongFocus : Qt::NoFocus);
    }
    m_fields.txtMandant->setReadOnly(ReadOnly());
    // The shown value of the switch decides, not the client's, so the interval follows a click
    // before anything is saved. A switched-on box holds the text "1".
    const bool vat = m_fields.chkKZUSTVOR->Value() == QLatin1String("1");
    m_fields.txtUSTVORINTERVALL->setReadOnly(!vat || ReadOnly());
    // The interval is required only while it can be filled in; a required but locked empty field
    // would block saving.
    m_fields.txtUSTVORINTERVALL->setNotNull(vat);
    // Without a VAT return the interval is no stop of Tab.
    m_fields.txtUSTVORINTERVALL->setFocusPolicy(vat ? Qt::StrongFocus : Qt::NoFocus);
}

void fFIBUMandant::chkKZUSTVOR_Click()
{
    const bool vat = m_fields.chkKZUSTVOR->Value() == QLatin1String("1");
    // A click replaces whatever interval was there: switching on sets "monatlich", switching off
    // empties it. Switching off and on again therefore turns "jährlich" into "monatlich".
    m_fields.txtUSTVORINTERVALL->setText(vat ? QStringLiteral("monatlich") : QString());
    applyLocks();
}

// With "10000", "200" and "9800" the result is true, as 10000 - 200 = 9800. Blanks around a number
// are dropped; an empty text or one with letters is no number and makes the result false.
bool fFIBUMandant::DatevdatenOK(const QString &beraterNr, const QString &mandantenNr, const QString &kontrollzahl)
{
    bool ok[3] = {};
    // toInt limits each number to 32 bits, and the 64-bit variables keep the subtraction from
    // overflowing, even with a negative client number.
    const qint64 berater = beraterNr.trimmed().toInt(&ok[0]);
    const qint64 mandant = mandantenNr.trimmed().toInt(&ok[1]);
    const qint64 kontrolle = kontrollzahl.trimmed().toInt(&ok[2]);
    return ok[0] && ok[1] && ok[2] && berater - mandant == kontrolle;
}

// For "01.10" to "30.09" and a first day in 2024 the start falls later in the year than the end,
// so the name is "2024/2025". For "01.01" to "31.12" it is "2024".
QString fFIBUMandant::firstYearName(const QString &wjVon, const QString &wjBis, const QDate &erstesBj)
{
    // No name can be formed without a usable first day. The caller stores the empty text on the
    // client all the same.
    if (!erstesBj.isValid() || erstesBj.year() < 1900)
        return QString();
    const QDate first = fibu::dayOfLeapYear(wjVon);
    const QDate last = fibu::dayOfLeapYear(wjBis);
    const int year = erstesBj.year();
    // Only a start later than the end means that the year runs across New Year. If either day
    // cannot be read, the name falls back to the single year.
    if (first.isValid() && last.isValid() && first > last)
        return QStringLiteral("%1/%2").arg(year).arg(year + 1);
    return QString::number(year);
}

// Reads the texts of the fields, so it judges what the user sees. On failure the focus goes to the
// consultant number, the first of the three.
bool fFIBUMandant::checkDatev()
{
    if (DatevdatenOK(m_fields.txtDATEV_BERATERNR->Text(), m_fields.txtDATEV_MANDANTENNR->Text(),
                     m_fields.txtDATEV_KONTROLLZAHL->Text()))
        return true;
    platform::MsgBox(QStringLiteral("Die Datevdisketten-Eingaben stimmen nicht. Die Validierung lautet\n "
                                    "Berater-Nr. - Mandanten-Nr. = Kontrollzahl"),
                     platform::vbInformation, QStringLiteral("Hinweis"));
    m_fields.txtDATEV_BERATERNR->setFocus();
    return false;
}

void fFIBUMandant::write()
{
    const auto item = client();
    // Remembered before Apply, because the after-save step needs to know whether the client was
    // new, and the status need not say so once it is saved.
    m_wasNew = item->Status() == pattern::StatusNew;
    // A new client becomes the current one: the year left behind lets its database go first.
    if (m_wasNew)
        if (clsFIBUApplication *root = accountingRoot())
            root->TerminateBuchungsjahr();
    clsHISTORY history;
    platform::ShowBitteWarten();
    item->Apply(&history, false, 0);
    platform::HideBitteWarten();
}

// Runs after the save, so the new client is already stored when data is copied into it. Each way
// out before the copy leaves the client saved but without a chart taken over.
void fFIBUMandant::takeOverChart(clsFIBUMANDANTENItem &newClient)
{
    // The standard charts the program ships are offered as they ship now.
    platform::ShowBitteWarten();
    // Has to come before DataToForm, which prepares the lists of charts on offer.
    fibu::installStandardCharts();
    platform::HideBitteWarten();
    fFIBUKontenrahmenAuswahl chooser(this);
    chooser.DataToForm(&newClient);
    // With no standard chart and no other client there is nothing to take over, and the chooser is not shown.
    if (!chooser.HasChoices())
        return;
    platform::ShowModal(chooser);
    if (chooser.Cancel())
        return;
    platform::ShowBitteWarten();
    newClient.UebernahmeDaten(chooser.MyAuswahl());
    platform::HideBitteWarten();
    // The take-over reads the other client's latest year, which nobody here works in: its database is closed again.
    clsFIBUApplication *root = accountingRoot();
    const auto clients = root ? root->MANDANTEN() : nullptr;
    // The choice is a kind and a number parted by "|": for "2|3001" section 1 is "3001", so source
    // is 3001. The kind is not needed here.
    const qint32 source = chooser.MyAuswahl().section(QLatin1Char('|'), 1).toInt();
    // Positions count from 1, so 0 stands for not found. Then years stays empty and the loop below
    // does not run.
    const qint32 position =
        clients ? clients->GetPosByValue(QString::number(source), clsFIBUMANDANTENItem::Prop::NR, true) : 0;
    const auto years = position > 0 ? clients->Item(position)->Buchungsjahre() : nullptr;
    // Terminates all the source client's years, so it need not work out which one the take-over
    // opened.
    for (qint32 i = 1; years && i <= years->CountAll(); ++i)
        years->Item(i)->Terminate();
}

} // namespace accounting::window
