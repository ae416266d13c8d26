/*
 * Prepares sample correspondence in the club's own data, then shows each text screen on it and
 * saves its picture. The first step hands back up to three members, whom the folder tree and the
 * correspondence view need later; templates and folders are read again from the application.
 * Collections count from 1 here, so Item(1) is the first entry. Each screen lives in a block or
 * loop pass of its own, and the ones that need a member are skipped when there is none.
 */
#include "TextScreenGallery.h"

#include "GalleryShot.h"

#include "platform/Clock.h"
#include "platform/MakeFolders.h"
#include "platform/RichTextDocument.h"
#include "platform/WinPath.h"
#include "shell/clsDatenbank.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXORDNER.h"
#include "texts/screens/bapiTEXTFeldauswahl.h"
#include "texts/screens/bapiTEXTFunktionen.h"
#include "texts/screens/bapiTEXTLVIEW.h"
#include "texts/screens/bapiTXOrdnerTreeView.h"
#include "texts/screens/conTEXTSERIE.h"
#include "texts/screens/conTEXTTEMPLATE.h"
#include "texts/screens/fTEXTVorlagen.h"

#include <QDir>
#include <QListWidget>
#include <QTreeWidget>

namespace {

// Adds a new item to the list and fills in kind, title, author, the current time and the three
// permission flags. It does not apply the item: the caller sets whatever else is needed and then
// calls ApplyWithBody.
std::shared_ptr<clsTXDOKUMENTEItem> sampleDocument(clsTXDOKUMENTE &list, qint32 art, const QString &title,
                                                   const QString &author)
{
    const auto item = list.Add(pattern::StatusNew);
    item->setART(art);
    item->setTITEL(title);
    item->setBENUTZER(author);
    item->setDatum(platform::now());
    item->setKZERLAUBEDRUCK(true);
    item->setKZERLAUBEEXPORT(true);
    item->setKZERLAUBELOESCHEN(true);
    return item;
}

// The standard folder "Briefe" with its letters, the templates and a serial letter to the first three members;
// made once.
std::shared_ptr<clsADRESSEN> sampleCorrespondence(clsApplication &root)
{
    auto members = std::make_shared<clsADRESSEN>();
    members->setParent(&root);
    // The order by number makes the choice repeatable: the same members come back on each run as
    // long as the table's lowest numbers stay the same.
    members->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY ADR_INR LIMIT 3"), QVariantList{}, true,
                            true);
    const auto folder = root.TXOrdner()->Item(1);
    // Documents in the first folder mean the samples were made earlier. The members are returned
    // in this case too, since the screens need them either way. Past this line the folder and at
    // least one member exist, which the code below relies on when it takes members->Item(1).
    if (!folder || folder->TXDokumente()->CountAll() > 0 || members->CountAll() == 0)
        return members;
    platform::makeFolders(root.PfadVEREIN(), platform::fromWindowsPath(root.PfadTEXTE()));
    const auto templates = root.TXVorlagenBriefe();
    richtext::Document invitation;
    invitation.body().setPlainText(QStringLiteral("TV Musterstadt 1890 e.V.\n\n\nEinladung zur "
                                                  "Mitgliederversammlung\n\nLiebe Mitglieder,\nwir laden Sie herzlich "
                                                  "ein."));
    // The body is the page record followed by the serialized text, in that order. The other two
    // samples pass just a short plain string.
    sampleDocument(*templates, txBriefvorlage, QStringLiteral("Einladung zur Mitgliederversammlung"), root.LOGIN())
        ->ApplyWithBody(invitation.pageRecord() + invitation.serialized());
    sampleDocument(*templates, txBriefvorlage, QStringLiteral("Beitragserinnerung"), QStringLiteral("kassenwart"))
        ->ApplyWithBody("Erinnerung");
    const auto letter =
        sampleDocument(*folder->TXDokumente(), txDokument, QStringLiteral("Einladung Sommerfest"), root.LOGIN());
    letter->setDokumententyp(docSerienbrief);
    letter->setID_ORDNER(folder->ID());
    // Type, folder and the members as data source are set on the letter before it is applied.
    letter->LoadDataSource(members.get());
    letter->ApplyWithBody("Liebe Mitglieder");
    const auto own = folder->TXOrdner();
    const auto archive = own->Add(pattern::StatusNew);
    archive->setNAME(QStringLiteral("Schriftverkehr 2026"));
    // The new folder is placed below the standard one by its parent's ID and a key asked for under
    // the parent's key. The number of the first member makes it that member's own, the same member
    // the tree and the view are opened on later.
    archive->setID_ID(folder->ID());
    archive->setKEY(folder->GetNextKey(folder->KEY(), folder->ID()));
    archive->setADR_INR(members->Item(1)->ADR_INR());
    archive->Apply();
    // The application's folder list was read before the sub-folder was added, so it is refreshed
    // before the screens use it.
    root.TXOrdner()->Refresh();
    return members;
}

} // namespace

void saveTextScreens(clsDatenbank &club, QWidget *frame, const QString &folder)
{
    // A database without an application gives no pictures at all.
    clsApplication *root = club.Application();
    if (!root)
        return;
    const auto members = sampleCorrespondence(*root);
    const auto templates = root->TXVorlagenBriefe();
    {
        const auto document = templates->Item(1);
        textscreens::bapiTEXTFeldauswahl picker(frame);
        picker.setWindowFlag(Qt::Window);
        picker.setParentObj(document.get());
        picker.resize(320, 640);
        gallery::saveShot(picker, folder, "textfelder.png");
    }
    {
        textscreens::bapiTEXTFunktionen picker(frame);
        picker.setWindowFlag(Qt::Window);
        picker.setParentObj(root->TXFunktionen());
        picker.resize(320, 480);
        gallery::saveShot(picker, folder, "textfunktionen.png");
    }
    // The same program is shown once for letter templates and once for list templates; only the
    // kind passed to it and the file name differ.
    for (const auto &[art, file] :
         {std::pair{qint32(txBriefvorlage), "textvorlagen.png"}, {qint32(txListenvorlage), "textlistenvorlagen.png"}}) {
        textscreens::conTEXTTEMPLATE program(art);
        program.SetParentObj();
        program.resize(900, 400);
        gallery::saveShot(program, folder, file);
    }
    {
        textscreens::fTEXTVorlagen chooser(frame);
        chooser.setParentObj(templates);
        chooser.setReadOnly(false);
        QListWidget *list = chooser.chooser()->list();
        if (list->count() > 0) {
            list->setCurrentRow(0);
            // setCurrentRow marks the row but does not send itemClicked, so the click is sent by
            // hand for whatever listens to it. An empty list has no item to send, hence the check.
            Q_EMIT list->itemClicked(list->item(0));
        }
        gallery::saveShot(chooser, folder, "textvorlagenwahl.png");
    }
    if (members->CountAll() > 0) {
        textscreens::bapiTXOrdnerTreeView tree(frame);
        tree.setWindowFlag(Qt::Window);
        tree.setParentObj(members->Item(1));
        tree.tree()->expandAll();
        tree.resize(300, 300);
        gallery::saveShot(tree, folder, "textordner.png");

        textscreens::bapiTEXTLVIEW view(frame);
        view.setWindowFlag(Qt::Window);
        view.setParentObj(members->Item(1));
        view.folderTree()->tree()->expandAll();
        // The folder is selected before RefreshListViewContent, so that the list is filled with
        // the selection already made. Without a standard folder the view is refreshed as it
        // stands.
        if (const auto standard = root->TXOrdner()->Item(1))
            view.folderTree()->SetSelectedFolder(standard->ID());
        view.RefreshListViewContent();
        view.resize(800, 400);
        gallery::saveShot(view, folder, "textkorrespondenz.png");
    }
    {
        textscreens::conTEXTSERIE program;
        program.resize(400, 300);
        gallery::saveShot(program, folder, "textserie.png");
    }
}
