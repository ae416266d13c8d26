/*
 * Edits the name, address, member number and remarks of one address. Two tables drive the page:
 * one creates the input fields, the other ties them by object name to properties of the address,
 * and the binder moves the values between them. The member number has its own conversion, because
 * the field also takes words that ask for a number to be drawn. Completing the salutation and
 * stamping the remarks change only the fields; the address gets the result when the binder writes.
 */
#include "members/record/bapiADR1.h"

#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "forms/Layout.h"
#include "members/MemberPrinting.h"
#include "members/record/LaterVersion.h"
#include "platform/Clock.h"
#include "reports/MemberReports.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <optional>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {

using namespace controls;

const QString bapiADR1Name = QStringLiteral("bapiADR1");
const QString bapiADR1NextFree = QStringLiteral("Nächst freie Nummer");
const QString bapiADR1NextHigher = QStringLiteral("Nächst höhere Nummer");
const QString bapiADR1NoMember = QStringLiteral("Kein Mitglied");

// A row with an empty caption stands beside the field before it and shares its caption, as the
// surname does under "Vorname / Nachname". The choices of txtMITGL_NR repeat the texts of the
// constants above; bapiADR1MemberNumber compares with those, so a change of wording must be made
// in both places.
const forms::FieldRow<bapiADR1::Fields> bapiADR1Fields[] = {
    {FIELD(bapiADR1, txtAnrede), {"Anrede / Titel"}},
    {FIELD(bapiADR1, txtTitel), {"", 0, fmtChoice}},
    {FIELD(bapiADR1, txtVorname), {"Vorname / Nachname", 15}},
    {FIELD(bapiADR1, txtName1), {"", 30}},
    {FIELD(bapiADR1, txtName2), {"Zusatz 1", 30}},
    {FIELD(bapiADR1, txtName3), {"Zusatz 2", 30}},
    {FIELD(bapiADR1, txtStrasse), {"Strasse", 30}},
    {FIELD(bapiADR1, txtLand), {"Land", 50}},
    {FIELD(bapiADR1, txtPLZ), {"PLZ und Ort", 6}},
    {FIELD(bapiADR1, txtOrt), {"", 30}},
    {FIELD(bapiADR1, txtMITGL_NR),
     {"Mitglieds-Nr", 15, fmtInteger, 0, "Kein Mitglied;Nächst freie Nummer;Nächst höhere Nummer"}},
};

// The control names must equal the object names of the fields, or a row finds no input.
// txtMITGL_NR is not listed, since the constructor binds it with its own conversion.
const forms::Binding bapiADR1Bindings[] = {
    {.control = "txtAnrede", .property = clsADRESSENItem::Prop::ANREDE},
    {.control = "txtTitel", .property = clsADRESSENItem::Prop::TITEL},
    {.control = "txtVorname", .property = clsADRESSENItem::Prop::VORNAME, .flags = forms::Required},
    {.control = "txtName1", .property = clsADRESSENItem::Prop::NAME1},
    {.control = "txtName2", .property = clsADRESSENItem::Prop::NAME2},
    {.control = "txtName3", .property = clsADRESSENItem::Prop::NAME3},
    {.control = "txtStrasse", .property = clsADRESSENItem::Prop::STRASSE},
    {.control = "txtPLZ", .property = clsADRESSENItem::Prop::PLZ},
    {.control = "txtOrt", .property = clsADRESSENItem::Prop::Ort},
    {.control = "txtLand", .property = clsADRESSENItem::Prop::LAND},
    {.control = "txtBemerkung", .property = clsADRESSENItem::Prop::BEMERKUNG},
};

// The member number as the field shows it: the number, nothing for a new address, else "Kein Mitglied".
QString bapiADR1MemberText(const clsADRESSENItem &address)
{
    // Number 4711 shows as "4711". With 0, a stored address shows "Kein Mitglied", while a new one
    // shows an empty field, so that the choice is left to the user.
    if (address.MITGL_NR() > 0)
        return QString::number(address.MITGL_NR());
    return address.Status() == pattern::StatusNew ? QString() : bapiADR1NoMember;
}

// -1 and -2 ask the save to draw the next free or the next higher number; nothing for a number beyond 64 bits.
std::optional<qint64> bapiADR1MemberNumber(const QString &text)
{
    const QString lower = text.toLower();
    if (lower == bapiADR1NextFree.toLower())
        return -1;
    if (lower == bapiADR1NextHigher.toLower())
        return -2;
    // Only leading digits count: "123a" gives 123. A text without them gives 0, which is how "Kein
    // Mitglied" becomes no number without a branch of its own. "-1" also gives 0, so the two
    // drawing codes can be reached only through their words.
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    if (digits == 0)
        return 0;
    bool fits = false;
    // The largest number that fits is 9223372036854775807; one more gives no value, which the
    // binding's check refuses.
    const qint64 number = text.left(digits).toLongLong(&fits);
    return fits ? std::optional<qint64>(number) : std::nullopt;
}

QString bapiADR1Weekday(const QDate &date)
{
    // Qt counts Monday as 1 and Sunday as 7, so Sunday reads days[6], "SO". The date must be
    // valid: an invalid one has weekday 0 and would index before the array.
    static const char *const days[] = {"MO", "DI", "MI", "DO", "FR", "SA", "SO"};
    return QLatin1String(days[date.dayOfWeek() - 1]);
}

} // namespace

bapiADR1::bapiADR1(QWidget *parent) : AddressPage(bapiADR1Name, parent)
{
    addFields(m_fields, bapiADR1Fields);
    const Fields &f = m_fields;
    setCatalogueList(f.txtAnrede, "ANREDE", members::record::CatalogueAnreden);
    setCatalogueList(f.txtTitel, "TITEL", members::record::CatalogueTitel);
    f.txtVorname->setNotNull(true);
    f.txtMITGL_NR->setNotNull(true);
    connectAddressLookups(f.txtLand, f.txtPLZ, f.txtOrt);
    connect(f.txtAnrede, &basisTextbox::KeyUp, this, [this](int &key) { XX_SetAnrede(key); });
    // textEdited reports input by the user and not setText, so the completion does not set the
    // flag by its own change.
    if (QComboBox *combo = f.txtAnrede->comboBox(); combo && combo->lineEdit())
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this] { m_anredeTyped = true; });

    m_txtBemerkung = new basisMultiline(this);
    m_txtBemerkung->setObjectName(QStringLiteral("txtBemerkung"));
    m_txtBemerkung->setShowLabel(false);
    m_cmdStempel = addButton("cmdStempel", QStringLiteral("Stempel"));
    QPushButton *print = addButton("cmdDrucken", QStringLiteral("Drucken"));
    connect(m_cmdStempel, &QPushButton::clicked, this, &bapiADR1::cmdStempel_Click);
    connect(print, &QPushButton::clicked, this, &bapiADR1::cmdDrucken_Click);

    forms::column(this, {forms::row({forms::wide(f.txtAnrede, 3), forms::wide(f.txtTitel, 2)}),
                         forms::row({forms::wide(f.txtVorname, 3), forms::wide(f.txtName1, 3)}), f.txtName2, f.txtName3,
                         f.txtStrasse, f.txtLand, forms::row({forms::wide(f.txtPLZ, 2), forms::wide(f.txtOrt, 3)}),
                         f.txtMITGL_NR,
                         forms::group(QStringLiteral("Bemerkungen"),
                                      {m_txtBemerkung, forms::row({forms::stretch, m_cmdStempel, print})})});

    m_binder.bind(bapiADR1Bindings);
    // The three functions read, write and check the number. The writing one dereferences the
    // optional, so it relies on the check having turned down a number that is too long.
    m_binder.bind({.control = "txtMITGL_NR", .property = clsADRESSENItem::Prop::MITGL_NR, .flags = forms::Required},
                  {[this] { return QVariant(bapiADR1MemberText(*address())); },
                   [this](const QVariant &text) { address()->setMITGL_NR(*bapiADR1MemberNumber(text.toString())); },
                   [](const QVariant &text) { return bapiADR1MemberNumber(text.toString()).has_value(); }});
    m_binder.setItem(nullptr);
    // Follows the creation of the stamp button, which readOnlyChanged dereferences.
    setReadOnly(true);
}

void bapiADR1::XX_DataToForm()
{
    // The catalogue may have changed since the page was made.
    for (basisTextbox *box : {m_fields.txtAnrede, m_fields.txtTitel}) {
        // The text is kept across the reload of the list, so a salutation that is no longer in the
        // catalogue still shows.
        const QString text = box->Text();
        box->LoadDataForCombo();
        box->setText(text);
    }
}

// The remarks as the field holds them, saved or not.
void bapiADR1::cmdDrucken_Click()
{
    const std::optional<reports::ReportClub> club = members::openClubForReports();
    if (address() && club)
        reports::Bemerkungen(*club, *address(), m_txtBemerkung->Text());
}

void bapiADR1::readOnlyChanged(bool value)
{
    // The stamp changes the remarks by code, so its button is locked along with the fields.
    // Printing only reads and stays available.
    m_cmdStempel->setEnabled(!value);
}

void bapiADR1::XX_SetAnrede(int keyCode)
{
    // Backspace and Shift leave what was typed as it is; so does a key that typed nothing (Ctrl+A selecting the
    // whole salutation, an arrow key).
    const bool typed = std::exchange(m_anredeTyped, false);
    // Deleting a letter also counts as an edit, so without the check for Backspace the completion
    // would bring the letter straight back. The flag is already reset here, and an arrow key
    // pressed next completes nothing.
    if (keyCode == 8 || keyCode == 16 || !typed)
        return;
    basisTextbox *box = m_fields.txtAnrede;
    QComboBox *combo = box->comboBox();
    if (!combo || !combo->lineEdit())
        return;
    QLineEdit *edit = combo->lineEdit();
    const QString before = edit->text().left(edit->cursorPosition());
    // An empty beginning would match the first entry of the list.
    if (before.isEmpty())
        return;
    // The list holds the catalogue's salutations in alphabetical order.
    for (int index = 0; index < combo->count(); ++index) {
        const QString entry = combo->itemText(index);
        if (!entry.startsWith(before, Qt::CaseInsensitive))
            continue;
        // With "fr" typed and "Frau" in the list, the field shows "frau": the typed letters keep
        // their case and the rest is added. The selection covers "au", from position 2 with length
        // 2, so the next letter typed replaces it. It has to be set after setText, which drops a
        // selection.
        edit->setText(before + entry.mid(before.size()));
        edit->setSelection(int(before.size()), int(entry.size() - before.size()));
        return;
    }
}

void bapiADR1::cmdStempel_Click()
{
    // The clock is read once, so that weekday, date and time belong to the same moment even around
    // midnight.
    const QDateTime now = platform::now();
    QString user;
    if (clsApplication *application = basAllgemein::currentApplication())
        user = application->DBUsername();
    const QString stamp = bapiADR1Weekday(now.date()) + QStringLiteral("  ") +
                          now.date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
                          now.time().toString(QStringLiteral("hh:mm")) + QStringLiteral(" - ") + user +
                          QStringLiteral("\r\n\r\n");
    // The new stamp goes on top with a blank line after it, so the latest remark comes first.
    // Without an application object the user name stays empty.
    m_txtBemerkung->setText(stamp + m_txtBemerkung->Text());
}

namespace members::record {

forms::RecordPage *createAdr1(QWidget *parent)
{
    return new bapiADR1(parent);
}

} // namespace members::record
