#include "LetterRecipe.h"

#include "AccountHooks.h"
#include "controls/basisTextbox.h"
#include "controls/fAbtWaehlen.h"
#include "forms/GoneRow.h"
#include "fTEXTVorlagen.h"
#include "members/addresses/fAdressauswahl.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/clsTXORDNER.h"
#include "TextScreenServices.h"

#include <QRegularExpression>

namespace textscreens {

namespace {

// The department the letter shows, -1 for none. Addresses without departments are not asked about.
qint32 askDepartment(clsApplication &root, const std::vector<std::shared_ptr<clsADRESSENItem>> &addresses,
                     QWidget *parent)
{
    QStringList numbers;
    for (const auto &address : addresses) {
        const auto departments = address ? address->Abteilungen(-1, -1) : nullptr;
        const QString text = departments ? departments->GetNRs() : QString();
        if (!text.trimmed().isEmpty())
            numbers << text;
    }
    const QString list = numbers.join(QLatin1Char(','));
    // The numbers are the stored department numbers; anything else would change the statement.
    if (list.isEmpty() || !QRegularExpression(QStringLiteral("^-?\\d+(,-?\\d+)*$")).match(list).hasMatch())
        return -1;
    auto departments = std::make_shared<clsSTAMM1>();
    departments->setParent(&root);
    departments->OpenCollection(QStringLiteral("SELECT * FROM STAMM1 WHERE NR IN (%1) AND ART='A'").arg(list), 0);
    fAbtWaehlen picker(parent);
    picker.setParentObj(departments);
    platform::ShowModal(picker);
    return picker.AbteilungsNr;
}

// The account period; both invalid when the user cancelled or no account screens are registered.
std::pair<QDateTime, QDateTime> askAccountPeriod(QWidget *parent)
{
    const AccountPeriodAsker &asker = accountPeriodAsker();
    return asker ? asker(parent) : std::pair<QDateTime, QDateTime>{};
}

// The first standard folder, which new letters go to; nullptr after the notice when the club has none.
std::shared_ptr<clsTXORDNERItem> letterFolder(clsApplication &root)
{
    const auto folders = root.TXOrdner();
    const auto folder = folders ? folders->Item(1) : nullptr;
    if (!folder)
        platform::MsgBox(
            QStringLiteral("Diese Aktion kann nicht durchgeführt werden, da kein Standardordner für Briefe "
                           "angelegt ist."),
            platform::vbInformation, platform::noticeTitle);
    return folder;
}

bool hasLetterFolder(clsApplication &root)
{
    return letterFolder(root) != nullptr;
}

} // namespace

QString newLetterTitle()
{
    return QStringLiteral("Neues Dokument");
}

bool hasLetterTemplates(clsApplication &root)
{
    const auto templates = root.TXVorlagenBriefe();
    if (templates && templates->CountAll() > 0)
        return true;
    platform::MsgBox(QStringLiteral("Diese Aktion kann nicht durchgeführt werden, da keine Vorlagen zur Verfügung "
                                    "stehen. Bitte pflegen Sie zuerst Briefvorlagen ein."),
                     platform::vbInformation, platform::noticeTitle);
    return false;
}

NewLetter newLetter(clsApplication &root, qint32 templateId, qint16 documentType, const QString &title, qint32 folderId,
                    bool readOnly)
{
    const auto folder = letterFolder(root);
    if (!folder)
        return {};
    NewLetter letter;
    letter.list = folder->TXDokumente();
    letter.document = letter.list->Add(pattern::StatusNew);
    clsTXDOKUMENTEItem &document = *letter.document;
    document.setBENUTZER(currentLogin());
    document.setART(txDokument);
    document.setDokumententyp(documentType);
    document.setTITEL(title);
    document.setDatum(QDateTime(platform::now().date(), QTime(0, 0)));
    document.setID_ORDNER(folderId > 0 ? folderId : folder->ID());
    // The settings hold a negative number for a template not chosen.
    document.setID_VORLAGE(templateId > 0 ? templateId : 0);
    document.setKZREADONLY(readOnly);
    document.setKZERLAUBEDRUCK(true);
    document.setKZERLAUBEEXPORT(true);
    document.setKZERLAUBESENDMAIL(true);
    document.setKZERLAUBELOESCHEN(true);
    // A letter goes to members: it opens on the addressee's data, never on the masks a member must not receive.
    if (const auto rows = document.TXDatasource())
        rows->setFieldView(2);
    return letter;
}

MergeChoices askMergeChoices(QWidget *parent)
{
    MergeChoices choices;
    choices.addressKind = qint16(members::addresses::fAdressauswahl::ask(parent));
    std::tie(choices.from, choices.to) = askAccountPeriod(parent);
    return choices;
}

NewLetter prepareLetter(const std::vector<std::shared_ptr<clsADRESSENItem>> &addresses, qint16 documentType,
                        qint32 folderId, QWidget *parent)
{
    clsApplication *root = textRoot();
    if (!root || addresses.empty())
        return {};
    // An address another user deleted since its list was read gets no letter; the user is told of each.
    std::vector<std::shared_ptr<clsADRESSENItem>> stored;
    for (const auto &address : addresses)
        if (address && !forms::tellWhenGone(*address, parent))
            stored.push_back(address);
    if (stored.empty())
        return {};
    if (!hasLetterTemplates(*root) || !hasLetterFolder(*root))
        return {};
    // The template first: a user who chooses none has made no letter.
    const std::shared_ptr<clsTXDOKUMENTEItem> base = chooseLetterTemplate(parent);
    if (!base)
        return {};
    NewLetter letter = newLetter(*root, base->ID(), documentType, newLetterTitle(), folderId);
    if (!letter.document)
        return {};
    clsTXDOKUMENTEItem &document = *letter.document;

    const qint16 addressKind = qint16(members::addresses::fAdressauswahl::ask(parent));
    const qint32 department = askDepartment(*root, stored, parent);
    const auto [from, to] = askAccountPeriod(parent);
    platform::ShowBitteWarten();
    for (const auto &address : stored)
        document.LoadDataSource(address.get(), addressKind, department, from, to, 0, nullptr, 0);
    platform::HideBitteWarten();
    return letter;
}

bool writeLetter(const std::vector<std::shared_ptr<clsADRESSENItem>> &addresses, qint16 documentType, qint32 folderId,
                 QWidget *parent, bool activate)
{
    const NewLetter letter = prepareLetter(addresses, documentType, folderId, parent);
    return letter.document && openInEditor(letter.document, QString(), activate, letter.list);
}

} // namespace textscreens
