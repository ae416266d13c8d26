/*
 * Fills a read-only summary of one address: labels, a payer line, the balance and a grid of
 * department memberships. setParentObj takes the address, empties the page through XX_ClearForm
 * and then fills it through XX_DataToForm, which hands the payer to showPayer and the grid to
 * fillDepartments. Refresh fills again from the address already held. The label table drives both
 * the creation and the emptying of the labels, and parts without data, such as the residential
 * area, the note mark and the two buttons, are hidden. The buttons pass the stored e-mail address
 * or homepage to the desktop.
 */
#include "members/record/bapiGES.h"

#include "forms/FieldTable.h"
#include "forms/GridColumns.h"
#include "forms/Layout.h"
#include "lists/CollectionSource.h"
#include "members/record/DesktopLinks.h"
#include "members/record/MemberFigures.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "reports/ReportFrame.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsABTEILUNGENItem.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString bapiGESName = QStringLiteral("bapiGES");

// The labels the page fills, in the order it empties them; the area's caption is shown or hidden with the area.
struct bapiGESLabel
{
    // A pointer to a member of Fields, which lets the constructor and XX_ClearForm reach the
    // labels in a loop.
    QLabel *bapiGES::Fields::*label;
    const char *name;
    // Defaults to true, so table rows name it only to switch it off. Clearing the area's caption
    // would lose its text, which the constructor sets once.
    bool cleared = true;
};
// The constructor creates the labels from these rows. A label added to Fields but not here would
// stay null and be dereferenced when the page is built or filled.
const bapiGESLabel bapiGESLabels[] = {
    {FIELD(bapiGES, lblZeile1)},         {FIELD(bapiGES, lblZeile2)},
    {FIELD(bapiGES, lblZeile3)},         {FIELD(bapiGES, lblZeile4)},
    {FIELD(bapiGES, lblZeile5)},         {FIELD(bapiGES, lblZeile6)},
    {FIELD(bapiGES, lblZeile7)},         {FIELD(bapiGES, lblTelebez1)},
    {FIELD(bapiGES, lblTelenum1)},       {FIELD(bapiGES, lblTelebez2)},
    {FIELD(bapiGES, lblTelenum2)},       {FIELD(bapiGES, lblTelebez3)},
    {FIELD(bapiGES, lblTelenum3)},       {FIELD(bapiGES, lblMitgliedsnummer)},
    {FIELD(bapiGES, lblFamiliennummer)}, {FIELD(bapiGES, lblNeuanlage)},
    {FIELD(bapiGES, lblAenderung)},      {FIELD(bapiGES, lblGeburtstag)},
    {FIELD(bapiGES, lblAlter)},          {FIELD(bapiGES, lblZeitung)},
    {FIELD(bapiGES, lblFunktionen)},     {FIELD(bapiGES, lblEhrungen)},
    {FIELD(bapiGES, lblZahler)},         {FIELD(bapiGES, lblZahlungsart)},
    {FIELD(bapiGES, lblWohngebiet)},     {FIELD(bapiGES, lblKuerzel)},
    {FIELD(bapiGES, lblOffen)},          {FIELD(bapiGES, lblLetzteZahlung)},
    {FIELD(bapiGES, lblArbeitsdienst)},  {FIELD(bapiGES, lblWohngebietBeschriftung), false},
};

// Date and time with five spaces between them, for example 07.03.2024     09:05:00; a zero date
// gives an empty text instead of a meaningless stamp.
QString bapiGESStamp(const QDateTime &stamp)
{
    if (conv::isZeroDate(stamp))
        return QString();
    // Qt tells the month MM from the minute mm, so the case of these letters matters.
    return stamp.date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("     ") +
           stamp.time().toString(QStringLiteral("hh:mm:ss"));
}

// Plain digits without group separators, as suits a membership or family number: 12345 stays
// 12345.
QString bapiGESNumber(qint64 value)
{
    return QString::number(value);
}

} // namespace

bapiGES::bapiGES(QWidget *parent) : RecordPage(parent)
{
    setObjectName(bapiGESName);
    // Runs before anything below, because the fonts, captions and layouts use the labels through
    // f.
    for (const bapiGESLabel &entry : bapiGESLabels)
        m_fields.*entry.label = label(entry.name);
    const Fields &f = m_fields;
    // Kept outside the label table because its text and tooltip are fixed; it is shown or hidden
    // but not emptied.
    m_imgNotiz = label("imgNotiz");
    m_imgNotiz->setText(QStringLiteral("✎ Notiz"));
    m_imgNotiz->setToolTip(QStringLiteral("Zu dieser Adresse gibt es Bemerkungen."));
    f.lblWohngebietBeschriftung->setText(QStringLiteral("Wohngebiet:"));
    QFont bold = font();
    bold.setBold(true);
    // The second line holds first name and surname and stands out in bold within the address
    // block.
    f.lblZeile2->setFont(bold);

    m_cmdEMailSenden = new QPushButton(QStringLiteral("E-Mail senden"), this);
    m_cmdEMailSenden->setObjectName(QStringLiteral("cmdEMailSenden"));
    m_cmdHomepageBesuchen = new QPushButton(QStringLiteral("Homepage besuchen"), this);
    m_cmdHomepageBesuchen->setObjectName(QStringLiteral("cmdHomepageBesuchen"));
    connect(m_cmdEMailSenden, &QPushButton::clicked, this, &bapiGES::cmdEMailSenden_Click);
    connect(m_cmdHomepageBesuchen, &QPushButton::clicked, this, &bapiGES::cmdHomepageBesuchen_Click);

    m_grid = new platform::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("GridEX"));
    m_grid->setAllowEdit(false);
    // ColIndex and ID are carried along as hidden columns.
    m_grid->AddColumn(QStringLiteral("ColIndex")).setVisible(false);
    m_grid->AddColumn(clsABTEILUNGENItem::Prop::ID).setVisible(false);
    const forms::GridColumnDef columns[] = {{"Abt", "Abt.", 45},
                                            {"Abt-Name", "Abt-Name", 170},
                                            {"A/P", "A/P", 40},
                                            {"Eintritt", "Eintritt", 85},
                                            {"Austritt", "Austritt", 85},
                                            {"Lfd. Beitrag", "Lfd. Beitrag", 95},
                                            {"Beitragsschluessel", "Beitragsschlüssel", 120},
                                            {"AD", "Arbeitsdienst", 90}};
    forms::addGridColumns(*m_grid, columns);
    // Sorted as dates, since as text 02.01.2024 would come before 15.06.1999.
    for (const char *dates : {"Eintritt", "Austritt"}) {
        m_grid->Column(QLatin1String(dates))->setSortType(platform::DataGridSortType::Date);
        m_grid->Column(QLatin1String(dates))->setFormat(QStringLiteral("dd.mm.yyyy"));
    }
    m_grid->Column(QStringLiteral("Lfd. Beitrag"))->setSortType(platform::DataGridSortType::Numeric);

    // One caption with its value, pushed to the left by the stretch. The captions are decoded as
    // UTF-8 because some contain umlauts, as in "Änderung:".
    const auto pair = [](const char *caption, QLabel *value) {
        return forms::row({QString::fromUtf8(caption), value, forms::stretch});
    };
    const auto frame = [](const char *caption, std::initializer_list<forms::LayoutItem> labels) {
        return forms::group(QString::fromUtf8(caption), labels);
    };
    QWidget *address = new QWidget(this);
    forms::column(address, {f.lblZeile1, f.lblZeile2, f.lblZeile3, f.lblZeile4, f.lblZeile5, f.lblZeile6, f.lblZeile7,
                            m_imgNotiz, forms::stretch});
    QWidget *contact = new QWidget(this);
    forms::column(contact, {forms::row({f.lblTelebez1, f.lblTelenum1, forms::stretch}),
                            forms::row({f.lblTelebez2, f.lblTelenum2, forms::stretch}),
                            forms::row({f.lblTelebez3, f.lblTelenum3, forms::stretch}),
                            forms::row({m_cmdEMailSenden, m_cmdHomepageBesuchen, forms::stretch}), forms::stretch});
    QWidget *numbers = new QWidget(this);
    forms::column(numbers, {pair("Mitglieds-Nr.:", f.lblMitgliedsnummer), pair("Familien-Nr.:", f.lblFamiliennummer),
                            pair("Neuanlage:", f.lblNeuanlage), pair("Änderung:", f.lblAenderung),
                            forms::row({QStringLiteral("Geburtstag:"), f.lblGeburtstag, f.lblAlter, forms::stretch}),
                            pair("Zeitung:", f.lblZeitung),
                            forms::row({f.lblWohngebietBeschriftung, f.lblWohngebiet, forms::stretch}),
                            forms::row({f.lblKuerzel, forms::stretch}), forms::stretch});
    // Three blocks side by side on top, then a row of small frames, then the grid.
    forms::column(this,
                  {forms::row({forms::wide(address), forms::wide(contact), forms::wide(numbers)}),
                   forms::row({frame("Funktionen", {f.lblFunktionen}), frame("Ehrungen", {f.lblEhrungen}),
                               frame("Zahler", {f.lblZahler, f.lblZahlungsart}), frame("Offen", {f.lblOffen}),
                               frame("Lzt. Zahl.", {f.lblLetzteZahlung}), frame("Arbeitsdien.", {f.lblArbeitsdienst})}),
                   m_grid});
    // Needs the labels, buttons and grid to exist, so it comes last; it puts a page without an
    // address into the same state as after setParentObj with null.
    XX_ClearForm();
}

QLabel *bapiGES::label(const char *name)
{
    auto *created = new platform::PlainLabel(this);
    created->setObjectName(QLatin1String(name));
    // Lets the user mark and copy a number or an address line although nothing here can be edited.
    created->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return created;
}

void bapiGES::setParentObj(const std::shared_ptr<QObject> &object)
{
    // An object of another type gives null, and the page then stays empty.
    m_address = std::dynamic_pointer_cast<clsADRESSENItem>(object);
    // Clearing comes before filling because XX_DataToForm shows the residential area when there is
    // one but does not hide it, and because showPayer may leave its label untouched.
    XX_ClearForm();
    if (m_address)
        XX_DataToForm();
}

void bapiGES::Refresh()
{
    if (m_address)
        XX_DataToForm();
}

void bapiGES::XX_ClearForm()
{
    for (const bapiGESLabel &entry : bapiGESLabels) {
        if (!entry.cleared)
            continue;
        (m_fields.*entry.label)->clear();
        (m_fields.*entry.label)->setToolTip(QString());
    }
    m_fields.lblWohngebietBeschriftung->hide();
    m_fields.lblWohngebiet->hide();
    m_imgNotiz->hide();
    m_cmdEMailSenden->hide();
    m_cmdHomepageBesuchen->hide();
    // Drops the memberships of the previous address.
    m_grid->setSource(nullptr);
}

// Requires m_address to be set; both callers test it first.
void bapiGES::XX_DataToForm()
{
    clsADRESSENItem &a = *m_address;
    if (a.Status() == pattern::StatusNew)
        m_readOnly = false;
    m_imgNotiz->setVisible(!a.BEMERKUNG().isEmpty());
    const Fields &f = m_fields;
    // The texts are gathered first and written in one loop. Values that need a condition, a style
    // or another object follow separately below.
    const std::pair<QLabel *, QString> lines[] = {
        {f.lblZeile1, a.ANREDE() + QLatin1Char(' ') + a.TITEL()},
        {f.lblZeile2, a.VORNAME() + QLatin1Char(' ') + a.NAME1()},
        {f.lblZeile3, a.NAME2()},
        {f.lblZeile4, a.NAME3()},
        {f.lblZeile5, a.STRASSE()},
        {f.lblZeile7, reports::placeLine(a.LAND(), a.PLZ(), a.Ort(), QStringLiteral(" - "))},
        {f.lblTelebez1, QStringLiteral("Telefon Privat")},
        {f.lblTelenum1, a.TelefonPrivat()},
        {f.lblTelebez2, QStringLiteral("Telefon Geschäftlich")},
        {f.lblTelenum2, a.TelefonGeschaeftlich()},
        {f.lblTelebez3, QStringLiteral("E-Mail Privat")},
        {f.lblTelenum3, a.EMailPrivat()},
        {f.lblArbeitsdienst, a.ARBD_JN()},
        {f.lblMitgliedsnummer, bapiGESNumber(a.MITGL_NR())},
        {f.lblFamiliennummer, bapiGESNumber(qint64(a.FAM_NR()))},
        {f.lblNeuanlage, bapiGESStamp(a.ANGELEGT())},
        {f.lblAenderung, bapiGESStamp(a.LAST_EDIT())},
        {f.lblGeburtstag, members::record::shortDate(a.GEBTAG())},
        {f.lblAlter, conv::isZeroDate(a.GEBTAG()) ? QString() : QStringLiteral("(%1)").arg(a.ALTER())},
        {f.lblZeitung, a.ZEITUNG()},
        {f.lblKuerzel, a.Kuerzel()},
        {f.lblLetzteZahlung, members::record::shortDate(a.LZT_ZAHL())},
    };
    // Empty values are written too, so a refresh also removes a text that has since been deleted
    // from the address.
    for (const auto &[shown, text] : lines)
        shown->setText(text);
    // A new address has no rows of its own yet: counting them would read nothing.
    const bool stored = a.Status() != pattern::StatusNew;
    // The short-circuit on stored keeps a new address from asking for its collections; both counts
    // then read 0.
    m_fields.lblFunktionen->setText(QString::number(stored ? a.Funktionen()->CountAll() : 0));
    m_fields.lblEhrungen->setText(QString::number(stored ? a.Ehrungen()->CountAll() : 0));
    // May open a message box, so the fields below are filled once the user has closed it.
    showPayer();
    QString kind = a.ZAHLART();
    // The star marks a payment kind LS whose account number, bank name and bank code are all
    // present. The comparison ignores case but the text keeps its own: "ls" becomes "ls*", while
    // an LS without a bank name stays "LS".
    if (kind.toUpper() == QLatin1String("LS") && !a.KONTO_NR().isEmpty() && !a.BANKNAME().isEmpty() &&
        !a.BLZ().isEmpty())
        kind += QLatin1Char('*');
    m_fields.lblZahlungsart->setText(kind);
    const QString area = a.WohngebietText();
    // Value and caption appear together, so an address without an area shows no lone caption.
    if (!area.isEmpty()) {
        m_fields.lblWohngebiet->setText(area);
        m_fields.lblWohngebiet->show();
        m_fields.lblWohngebietBeschriftung->show();
    }
    fillDepartments();
    QLabel *open = m_fields.lblOffen;
    const std::optional<money::Amount> balance = members::record::balance(a);
    open->setText(members::record::balanceText(a));
    // A balance below zero counts as owing: -12.50 is shown bold and red, while 0.00 or no balance
    // at all is plain and black.
    const bool owes = balance && *balance < money::Amount();
    QFont font = open->font();
    // Font and colour are set in both cases, so the red of an address shown before does not carry
    // over.
    font.setBold(owes);
    open->setFont(font);
    open->setStyleSheet(owes ? QStringLiteral("color: rgb(255, 0, 0);") : QStringLiteral("color: black;"));
    // Each button appears only with something to open.
    m_cmdEMailSenden->setVisible(!a.EMailPrivat().isEmpty());
    m_cmdHomepageBesuchen->setVisible(!a.HomepagePrivat().isEmpty());
}

// Shows the membership number of whoever pays. A payer number of 0 or the address's own number
// means the member pays: with ADR_INR 7, the values 0 and 7 both show the member, while 12 goes to
// Zahler.
void bapiGES::showPayer()
{
    clsADRESSENItem &a = *m_address;
    const clsADRESSENItem *payer = &a;
    if (a.ZAHL_ADINR() > 0 && a.ZAHL_ADINR() != a.ADR_INR()) {
        payer = a.Zahler(true);
        // The entered payer could not be found. The user is told, and the label is left without a
        // number instead of naming the member as payer.
        if (!payer) {
            platform::MsgBox(QStringLiteral("Achtung! Der für dieses Mitglied eingetragene Zahler ist nicht gültig."),
                             platform::vbExclamation, QStringLiteral("Hinweis"));
            return;
        }
    }
    m_fields.lblZahler->setText(bapiGESNumber(payer->MITGL_NR()));
    // Qt may interpret tooltip text as rich text, so the stored address goes through plainToolTip.
    m_fields.lblZahler->setToolTip(platform::plainToolTip(payer->FullAdress()));
}

// Builds the grid's source from calculated fields and from plain properties. The calculated ones
// are found by the column keys set in the constructor, so a key must be spelled the same in both
// places.
void bapiGES::fillDepartments()
{
    auto source = std::make_shared<lists::CollectionSource>(m_address->Abteilungen(-1, -1));
    using Item = clsABTEILUNGENItem;
    source
        ->addField<Item>(QStringLiteral("Abt"),
                         [](const Item &row) {
                             // Padded to three digits, so department 7 reads 007 and the text
                             // column sorts in numeric order up to 999; a longer number is not
                             // cut.
                             return QStringLiteral("%1").arg(qint32(row.NR_ABTEILUNG()), 3, 10, QLatin1Char('0'));
                         })
        .addField<Item>(QStringLiteral("Abt-Name"), &Item::Abteilung)
        .addField<Item>(QStringLiteral("Lfd. Beitrag"),
                        [](const Item &row) {
                            // The dues keys are reached through a method that is not const,
                            // although the source hands out const rows.
                            auto &membership = const_cast<Item &>(row);
                            return membership.Beitragsschluessel(-1, -1)->BSBetragJaehrlich().format(
                                QStringLiteral("##,###,##0.00"));
                        })
        .addField<Item>(QStringLiteral("Beitragsschluessel"),
                        [](const Item &row) { return const_cast<Item &>(row).BSListe(); })
        .addField<Item>(QStringLiteral("AD"), [](const Item &row) {
            // Any required amount above zero reads Ja; zero reads Nein.
            return row.ARBD_SOLL() > 0 ? QStringLiteral("Ja") : QStringLiteral("Nein");
        });
    // These three columns show properties directly. The two dates carry the PositiveOnly rule, the
    // A/P column does not.
    m_grid->setSource(
        source,
        {{QStringLiteral("A/P"), clsABTEILUNGENItem::Prop::AKTIV},
         {QStringLiteral("Eintritt"), clsABTEILUNGENItem::Prop::EINTRITT, platform::DataGridCellRule::PositiveOnly},
         {QStringLiteral("Austritt"), clsABTEILUNGENItem::Prop::AUSTRITT, platform::DataGridCellRule::PositiveOnly}});
}

void bapiGES::cmdEMailSenden_Click()
{
    // The slot is public and can be called without an address, although the button is hidden then.
    if (m_address)
        members::record::openUrl(members::record::mailtoUrl(m_address->EMailPrivat()));
}

void bapiGES::cmdHomepageBesuchen_Click()
{
    if (!m_address)
        return;
    const QUrl url = members::record::homepageUrl(m_address->HomepagePrivat());
    // An entry that homepageUrl does not accept is reported and never reaches openUrl.
    if (!url.isValid()) {
        platform::MsgBox(
            QStringLiteral("Die gespeicherte Homepage ist keine Internetadresse (http oder https) und wird "
                           "nicht geöffnet."),
            platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    members::record::openUrl(url);
}

namespace members::record {

// Returns the page as its base type, so a caller needs neither the class nor its header. The page
// is created with the given parent.
forms::RecordPage *createGes(QWidget *parent)
{
    return new bapiGES(parent);
}

} // namespace members::record
