#include "members/catalogues/fSTAMM_ABT.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "forms/AddressLookups.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "members/MemberRights.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QGroupBox>
#include <QTabWidget>

namespace members::catalogues {

namespace {

const forms::Binding fSTAMM_ABTBindings[] = {
    {.control = "txtNR", .property = clsSTAMM1Item::Prop::NR, .format = forms::Format::Integer},
    {.control = "txtNAME", .property = clsSTAMM1Item::Prop::NAME, .flags = forms::Required},
    {.control = "txtNR_VERBAND",
     .property = clsSTAMM1Item::Prop::NR_VERBAND,
     .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtZEICHEN1", .property = clsSTAMM1Item::Prop::ZEICHEN1},
    {.control = "txtZEICHEN2", .property = clsSTAMM1Item::Prop::ZEICHEN2},
    {.control = "txtZEICHEN3", .property = clsSTAMM1Item::Prop::ZEICHEN3},
    {.control = "txtZEICHEN4", .property = clsSTAMM1Item::Prop::ZEICHEN4},
    {.control = "txtZAHL1", .property = clsSTAMM1Item::Prop::ZAHL1},
    {.control = "txtZAHL2", .property = clsSTAMM1Item::Prop::ZAHL2},
    {.control = "txtZAHL3", .property = clsSTAMM1Item::Prop::ZAHL3},
    {.control = "txtZAHL4", .property = clsSTAMM1Item::Prop::ZAHL4},
    {.control = "txtDATUM1", .property = clsSTAMM1Item::Prop::DATUM1},
    {.control = "txtDATUM2", .property = clsSTAMM1Item::Prop::DATUM2},
    {.control = "txtDATUM3", .property = clsSTAMM1Item::Prop::DATUM3},
    {.control = "txtDATUM4", .property = clsSTAMM1Item::Prop::DATUM4},
    {.control = "txtBLZ", .property = clsSTAMM1Item::Prop::BLZ},
    {.control = "txtBANKNAME", .property = clsSTAMM1Item::Prop::INSTITUT},
    {.control = "txtKONTONUMMER", .property = clsSTAMM1Item::Prop::KONTONUMMER},
    {.control = "txtKONTOINHABER1", .property = clsSTAMM1Item::Prop::KONTOINHABER1},
    {.control = "txtKONTOINHABER2", .property = clsSTAMM1Item::Prop::KONTOINHABER2},
};

const forms::PickList fSTAMM_ABTHeads = {
    "SELECT ADRESSEN.MITGL_NR, ADRESSEN.NAME1, ADRESSEN.VORNAME, ADRESSEN.STRASSE, ADRESSEN.PLZ, ADRESSEN.ORT, "
    "ADRESSEN.ADR_INR FROM ADRESSEN ORDER BY ADRESSEN.NAME1 ASC",
    "ADRESSEN.VORNAME|ADRESSEN.NAME1", "ADRESSEN.ADR_INR",
    "ADRESSEN.MITGL_NR;M-NR|ADRESSEN.NAME1;Name|ADRESSEN.VORNAME;Vorname|ADRESSEN.STRASSE;Strasse|ADRESSEN.PLZ;PLZ|"
    "ADRESSEN.ORT;Ort",
    "ADRESSEN.NAME1"};

// The bank codes the members' addresses already use.
const forms::PickList fSTAMM_ABTBankCodes = {
    "SELECT DISTINCT BLZ, Bankname FROM ADRESSEN WHERE BLZ <> '' AND BLZ IS NOT NULL ORDER BY BLZ ASC", "BLZ", "BLZ",
    "BLZ;BLZ|Bankname;Bankname", "BLZ"};

// "Vorname|Name|" as the pick list returns it: "Vorname Name".
QString fSTAMM_ABTJoinedName(const QString &returned)
{
    return returned.split(QLatin1Char('|'), Qt::SkipEmptyParts).join(QLatin1Char(' ')).trimmed();
}

} // namespace

fSTAMM_ABT::fSTAMM_ABT(QWidget *parent)
    : EditDialog(QStringLiteral("fSTAMM_ABT"), parent), m_binder(*this, QStringLiteral("bapiSTAMM_ABT_Detail"))
{
    setWindowTitle(QStringLiteral("Abteilung bearbeiten"));
    const auto field = [this](const char *name, const char *caption, int inputFormat = 0, int maxLength = 50) {
        return members::newField(this, name, caption, inputFormat, maxLength);
    };
    basisTextbox *head = field("txtABT_ADINR", "Abteilungsleiter", 4);
    forms::setPickList(*head, fSTAMM_ABTHeads);
    head->setButtonCaption(QStringLiteral("Wählen"));
    // The field shows the chosen head's name and keeps the address number as its key.
    connect(head, &basisTextbox::FieldsSelected, this, [head](const QVariant &returned, bool &useDefault) {
        useDefault = false;
        head->setText(fSTAMM_ABTJoinedName(returned.toString()));
    });

    auto *captions = new QTabWidget(this);
    captions->setObjectName(QStringLiteral("tabFreieFelder"));
    const auto captionTab = [&](const char *title, const char *prefix, const char *caption) {
        auto *tab = new QWidget(captions);
        const auto numbered = [&](int i) {
            const QByteArray name = QByteArray("txt") + prefix + QByteArray::number(i);
            const QByteArray text = QByteArray(caption) + ' ' + QByteArray::number(i);
            return members::newField(tab, name.constData(), text.constData(), 0, 50);
        };
        forms::column(tab, {numbered(1), numbered(2), numbered(3), numbered(4), forms::stretch});
        captions->addTab(tab, QString::fromUtf8(title));
    };
    captionTab("Zeichenfelder", "ZEICHEN", "Zeichenfeld");
    captionTab("Numerische Felder", "ZAHL", "Numerisches Feld");
    captionTab("Datumsfelder", "DATUM", "Datumsfeld");

    const DialogButtons buttons = okCancelRow(this, false, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    forms::column(
        this, {field("txtNR", "Nr", 1, 4), field("txtNAME", "Name"), field("txtNR_VERBAND", "Nr. Verband", 1, 10), head,
               captions,
               forms::group("Bankdaten",
                            {QStringLiteral("Um die Bankdaten vom Hauptverein zu benutzen, lassen Sie bitte die "
                                            "folgenden Felder leer."),
                             field("txtBLZ", "BLZ", 1, 8), field("txtBANKNAME", "Institut"),
                             field("txtKONTONUMMER", "Kontonummer", 1, 20), field("txtKONTOINHABER1", "Kontoinhaber"),
                             field("txtKONTOINHABER2", "Kontoinhaber (2)")}),
               forms::stretch, buttons.row});
    resize(520, 620);

    basisTextbox *bankCode = findChild<basisTextbox *>(QStringLiteral("txtBLZ"));
    forms::setPickList(*bankCode, fSTAMM_ABTBankCodes);
    forms::onPicked(*bankCode, [this, bankCode](const QString &code) {
        bankCode->setText(code);
        completeBankName();
    });
    connect(bankCode, &basisTextbox::MyValidate, this, [this](bool &) { completeBankName(); });

    m_binder.bind(fSTAMM_ABTBindings);
    // The head is the address number the field keeps; an emptied field is no head.
    m_binder.setBeforeWrite([this, head] {
        bool number = false;
        const qint32 adrInr = conv::CLng(head->Caption2().toDouble(&number));
        m_department->setABT_ADINR(number && adrInr > 0 ? adrInr : 0);
    });
    form().addPage(m_binder);
    form().setRight(members::RechtStammdaten);
    connect(buttons.ok, &QPushButton::clicked, this, &fSTAMM_ABT::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fSTAMM_ABT::XX_Abbrechen);
}

void fSTAMM_ABT::setParentObj(const std::shared_ptr<clsSTAMM1Item> &department)
{
    m_department = department;
    m_binder.setItem(department);
    form().setItem(department);
    if (department)
        setWindowTitle(department->Status() == pattern::StatusNew ? QStringLiteral("Neue Abteilung")
                                                                  : QStringLiteral("Abteilung bearbeiten"));
    showHead();
    lockMainClubNumber();
}

void fSTAMM_ABT::setReadOnly(bool value)
{
    EditDialog::setReadOnly(value);
    lockMainClubNumber();
}

// The main club is department 0 for every member: its number cannot change.
void fSTAMM_ABT::lockMainClubNumber()
{
    auto *number = findChild<basisTextbox *>(QStringLiteral("txtNR"));
    if (number && m_department && m_department->Status() != pattern::StatusNew && m_department->NR() == 0)
        number->setReadOnly(true);
}

std::shared_ptr<clsADRESSENItem> fSTAMM_ABT::departmentHead(const clsSTAMM1Item &department)
{
    const qint32 adrInr = department.ABT_ADINR();
    if (adrInr <= 0)
        return nullptr;
    clsADRESSEN heads;
    heads.setParent(basAllgemein::currentApplication());
    heads.OpenComplete(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"), {adrInr});
    return heads.CountAll() > 0 ? heads.Item2(1) : nullptr;
}

void fSTAMM_ABT::showHead()
{
    auto *head = findChild<basisTextbox *>(QStringLiteral("txtABT_ADINR"));
    const auto address = m_department ? departmentHead(*m_department) : nullptr;
    head->setText(address ? address->FullName() : QString());
    head->setCaption2(address ? QString::number(m_department->ABT_ADINR()) : QString());
}

void fSTAMM_ABT::completeBankName()
{
    const QString code = findChild<basisTextbox *>(QStringLiteral("txtBLZ"))->Text().trimmed();
    if (code.isEmpty())
        return;
    const QString bank = forms::firstStoredValue(QStringLiteral("SELECT DISTINCT BANKNAME FROM ADRESSEN WHERE BLZ = ?"),
                                                 {code}, objectName(), QStringLiteral("txtBLZ_LostFocus"));
    if (!bank.isEmpty())
        findChild<basisTextbox *>(QStringLiteral("txtBANKNAME"))->setText(bank);
}

} // namespace members::catalogues
