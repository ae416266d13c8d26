// Every screen and command the frame offers, as its user reaches it (a program's button, a menu entry or toolbar
// button while that program is active, an applet of the system control panel), tested by a user who lacks the right
// that the rights list the program ships (RECHTE) or the screen's design names for it: the entry refuses with that
// right's message, or offers itself disabled, at once or at the act inside the screen that the right guards. The
// table names every program of the registry, every menu entry the frame carries out and every applet, with its right
// or none; an entry that refuses a user without rights is in the table with the right it refuses by, and one the table
// keeps open refuses nobody. A new screen thus says which right guards it.

#include "RefusingAnswer.h"
#include "SampleAccounting.h"
#include "ScreenGallery.h"

#include "admin/conSYSTEMSTRG.h"
#include "admin/fBenutzerRechteGrid.h"
#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/root/clsFIBUApplication.h"
#include "forms/EditDialog.h"
#include "members/record/fPerson.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "shell/basisToolbar.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDIChild.h"
#include "shell/clsMDIChilds.h"
#include "shell/ContentRegistry.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/FrameActions.h"
#include "shell/FrameMenus.h"
#include "shell/Startup.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"
#include "tavoro/core/sysSYSTEMSTEUERUNG.h"
#include "tavoro/core/sysSYSTEMSTEUERUNGItem.h"
#include "WriteCheck.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>
#include <set>

namespace {

// What the user does in a window the entry opened before its right is tested; false when the window is not the one
// it acts in.
using Act = std::function<bool(QDialog &)>;

// Presses the named button, or triggers the named action, that the window shows enabled.
bool press(QDialog &form, const char *name)
{
    for (auto *button : form.findChildren<QAbstractButton *>(QString::fromUtf8(name)))
        if (button->isVisibleTo(&form) && button->isEnabled()) {
            button->click();
            return true;
        }
    for (auto *action : form.findChildren<QAction *>(QString::fromUtf8(name)))
        if (action->isVisible() && action->isEnabled()) {
            action->trigger();
            return true;
        }
    return false;
}

// Presses the named button of the window, known by its class or its name.
Act pressIn(const char *window, const char *button)
{
    return [=](QDialog &form) {
        if (QString::fromLatin1(form.metaObject()->className()) != QLatin1String(window) &&
            form.objectName() != QLatin1String(window))
            return false;
        form.show();
        QApplication::processEvents();
        return press(form, button);
    };
}

enum class Kind { Program, Menu, Toolbar, Applet };

// An entry of the frame: a program of the registry opened by its button; a menu entry (`name`, while `program` is the
// active one when given); a toolbar button of `program`; an applet of the control panel by its key.
struct Entry
{
    Kind kind;
    const char *name;
    const char *program = nullptr;
};

struct Guard
{
    Entry entry;
    qint16 right; // 0: neither the rights list nor the design names one; the entry stays open
    Act act = nullptr;
};

QString nameOf(const Entry &entry)
{
    const char *kinds[] = {"program", "menu", "toolbar", "applet"};
    return QStringLiteral("%1 %2%3").arg(QLatin1String(kinds[int(entry.kind)]), QLatin1String(entry.name),
                                         entry.program ? QStringLiteral(" in ") + QLatin1String(entry.program)
                                                       : QString());
}

// clang-format off
const Guard guards[] = {
    // The programs of the registry.
    {{Kind::Program, "CONTODAY"}, 0},
    {{Kind::Program, "CONADR"}, 0},
    {{Kind::Program, "CONSELEKTIONEN"}, 0},
    {{Kind::Program, "CONLISTEN"}, 0}, // exporting a free list needs 117, tested by the free lists' own tests
    {{Kind::Program, "CONSPENDEN"}, 120},                  // "Das Spendenprogramm öffnen und die Spenden ansehen"
    {{Kind::Program, "CONKASSE"}, 122},                    // "Kassenbuch führen"
    {{Kind::Program, "CONFIBU"}, 0},
    {{Kind::Program, "CONFIBUAUSWERTUNGEN"}, 0},
    {{Kind::Program, "CONFIBUSTAPEL"}, 0}, // a new batch needs 211, posting it 213, inside the list
    {{Kind::Program, "CONFIBUSBUCHEN"}, 0},
    {{Kind::Program, "CONFIBUANLAGEN"}, 0},
    {{Kind::Program, "CONFIBUDASI"}, 0}, // its backups need 132, its restores 133, inside the list
    {{Kind::Program, "CONTEXT"}, 0},
    {{Kind::Program, "CONTEXTTEMPLATE"}, 0},
    {{Kind::Program, "CONTEXTTEMPLATELISTE"}, 0},
    {{Kind::Program, "CONSYSTEMSTRG"}, 0},
    {{Kind::Program, "CONDASI"}, 0}, // its backups need 130, its restores 131, inside the list
    {{Kind::Program, "CONDASIIM"}, 0},

    // The commands of the programs that a right guards.
    {{Kind::Toolbar, "new", "CONADR"}, 101},
    {{Kind::Toolbar, "delete", "CONADR"}, 103},
    {{Kind::Toolbar, "properties", "CONADR"}, 102, pressIn("fPerson", "cmdAendern")},
    {{Kind::Menu, "mnuFIBUStammdatenMandantAnlegen", "CONFIBU"}, 201},
    {{Kind::Menu, "mnuFIBUStammdatenBJAnlegen", "CONFIBU"}, 205},
    {{Kind::Toolbar, "new", "CONFIBU"}, 201},
    {{Kind::Toolbar, "new", "CONDASIIM"}, 118},
    {{Kind::Toolbar, "new", "CONFIBUSTAPEL"}, 211}, // "Neu" of the batch list: a new batch
    {{Kind::Menu, "mnuDateiTXExportierenPDF", "CONTEXT"}, 117},   // "Export aus der Textverarbeitung"
    {{Kind::Menu, "mnuDateiSpeichern", "CONSPENDEN"}, 120},
    {{Kind::Menu, "mnuDateiSpeichern", "CONKASSE"}, 122},

    // The menu entries the frame carries out.
    {{Kind::Menu, "mnuDateiNeu"}, 0},
    {{Kind::Menu, "mnuDateiOeffnen"}, 0},
    {{Kind::Menu, "mnuDateiImport"}, 118},
    {{Kind::Menu, "mnuPopUpEhemaligeAktualisieren"}, 102},
    {{Kind::Menu, "mnuFibuDateiNeu"}, 0},
    {{Kind::Menu, "mnuFibuDateiMandant"}, 0},
    {{Kind::Menu, "mnuFibuDateiImportieren"}, 118},
    {{Kind::Menu, "mnuAnsichthistorie"}, 0},
    {{Kind::Menu, "mnuStammdatenSonstigeAbteilungen"}, 104, pressIn("members::catalogues::fStammdaten", "NEW")},
    {{Kind::Menu, "mnuStammdatenSonstigeBeitragsschluesselPflege"}, 106,
     pressIn("members::catalogues::fStammdaten", "NEW")},
    // Read-only without 119, which its save tests.
    {{Kind::Menu, "mnuStammdatenSonstigeBeitragsschluesselFortschreibung"}, 0},
    {{Kind::Menu, "mnuStammdatenBeitragsarten"}, 0},             // the kinds of contribution are fixed
    {{Kind::Menu, "mnuStammdatenMerkmale"}, 104, pressIn("members::catalogues::fStammdaten", "NEW")},
    {{Kind::Menu, "mnuStammdatenKommunikationen"}, 104, pressIn("members::catalogues::fStammdaten", "NEW")},
    {{Kind::Menu, "mnuStammdatenEhrungsarten"}, 104, pressIn("members::catalogues::fStammdaten", "NEW")},
    {{Kind::Menu, "mnuStammdatenMitgliedsfunktionen"}, 104, pressIn("members::catalogues::fStammdaten", "NEW")},
    {{Kind::Menu, "mnuStammdatenWohngebiete"}, 104, pressIn("members::catalogues::fStammdaten", "NEW")},
    {{Kind::Menu, "mnuStammdatenBankdaten"}, 102, [](QDialog &form) {   // changes the addresses' bank codes
         auto *page = form.findChild<QWidget *>(QStringLiteral("bapiSTAMMBANK"));
         if (!page)
             return false;
         const std::pair<const char *, const char *> typed[] = {
             {"txtBisherigeBLZ", "37050198"}, {"txtNeueBLZ", "37050299"}, {"txtNeueBank", "Sparkasse"}};
         for (const auto &[field, text] : typed)
             page->findChild<basisTextbox *>(QLatin1String(field))->setText(QLatin1String(text));
         page->findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
         return true;
     }},
    {{Kind::Menu, "mnuStammdatenPLZ"}, 0},
    {{Kind::Menu, "mnuStammdatenAnredeTitel"}, 104, pressIn("members::catalogues::fStammdaten", "NEW")},
    {{Kind::Menu, "mnuStammdatenTitel"}, 104, pressIn("members::catalogues::fStammdaten", "NEW")},
    {{Kind::Menu, "mnuStammdatenVorbelegungen"}, 0},
    {{Kind::Menu, "mnuFIBUStammdatenMandantendaten"}, 0},
    {{Kind::Menu, "mnuFIBUStammdatenMandantenWechseln"}, 0}, // deleting the client chosen needs 203
    {{Kind::Menu, "mnuFIBUStammdatenBJWechseln"}, 0},
    {{Kind::Menu, "mnuFIBUStammdatenBuchungstexte"}, 208, pressIn("fFIBUBuchungstexte", "cmdNeu")},
    {{Kind::Menu, "mnuFIBUStammdatenKostengruppen"}, 208, pressIn("fFIBUKostengruppenGrid", "NEW")},
    {{Kind::Menu, "mnuFIBUStammdatenAuswertungsrubriken"}, 0},
    {{Kind::Menu, "mnuFIBUStammdatenZuordnung"}, 0},
    {{Kind::Menu, "mnuFIBUStammdatenPlanbetraege"}, 0},
    {{Kind::Menu, "mnuFIBUStammdatenKontenrahmen"}, 208, pressIn("fFIBUKontenrahmenLVIEW", "KONTO")},
    {{Kind::Menu, "mnuFIBUStammdatenSteuersaetze"}, 208, pressIn("fFIBUSteuersaetze", "NEW")},
    {{Kind::Menu, "mnuFIBUStammdatenFestkonten"}, 208, pressIn("fFIBUSteuerFestkontenGrid", "NEW")},
    {{Kind::Menu, "mnuBeitragswesenSollstellung"}, 116},
    {{Kind::Menu, "mnuBeitragswesenBeitragseinzug"}, 116},
    {{Kind::Menu, "mnuBeitragswesenKontoabfrage"}, 0},
    {{Kind::Menu, "mnuBeitragswesenBuchungen"}, 0},
    {{Kind::Menu, "mnuBeitragswesenMahnwesenMahnlauf"}, 116},
    {{Kind::Menu, "mnuBeitragswesenArbeitsdienstSetzen"}, 102, pressIn("fArbeitsdienstSetzen", "cmdKonditionen")},
    {{Kind::Menu, "mnuBeitragswesenBelastungAD"}, 116, pressIn("fArbeitsdienstSetzen", "cmdBelasten")},
    {{Kind::Menu, "mnuBeitragswesenArbeitsdienstPflichtSetzen"}, 0},
    {{Kind::Menu, "mnuBeitragswesenArbeitsdienstPflichtBefreien"}, 0},
    {{Kind::Menu, "mnuStatistikenBeitragsvorschau"}, 0},
    {{Kind::Menu, "mnuStatistikenMitglieder"}, 0},
    {{Kind::Menu, "mnuStatistikenMitgliederBeitrag"}, 0},
    {{Kind::Menu, "mnuStatistikenSollHabenListe"}, 0},
    {{Kind::Menu, "mnuStatistikenADR4Spalten"}, 0},
    {{Kind::Menu, "mnuFibuBuchungenStapelbuchen"}, 0},
    {{Kind::Menu, "mnuFibuBuchungenErfassungsprotokoll"}, 0},
    {{Kind::Menu, "mnuFibuBuchungenPrimaNota"}, 0},
    {{Kind::Menu, "mnuFibuBuchungenJournal"}, 0},
    {{Kind::Menu, "mnuFibuBuchungenSummenliste"}, 0},
    {{Kind::Menu, "mnuFibuBuchungenUstWerteblatt"}, 0},
    {{Kind::Menu, "mnuFibuBuchungenEBBuchungen"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenKontoabfrage"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenKontoblaetter"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenSummenSaldenListe"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenSuSa"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenGuV"}, 0},
    {{Kind::Menu, "mnuFibuGUV"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenHaushaltsplan"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenPlanIst"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenKostenartenStellenListe"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenKostenartenTraegerListe"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenKostenstellenArtenListe"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenKostentraegerArtenListe"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenKostenstellenListe"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenKostentraegerListe"}, 0},
    {{Kind::Menu, "mnuFibuAuswertungenUstVoranmeldung"}, 0},
    {{Kind::Menu, "mnuExtrasVerbandsmeldung"}, 0},
    {{Kind::Menu, "mnuExtrasAustritteLoeschen"}, 102, pressIn("fAustritteLoeschen", "cmdOK")}, // marks them former
    {{Kind::Menu, "mnuExtrasDatenbankBJOVerarbeitet"}, 102},     // changes the members' accounts
    {{Kind::Menu, "mnuFibuExtrasAnlagenbuchhaltung"}, 0},
    {{Kind::Menu, "mnuFibuExtrasDatensicherung"}, 0}, // opens the accounting backups (132, 133 inside)
    {{Kind::Menu, "mnuFibuExtrasMandantenKonsulidierung"}, 201, pressIn("fFIBUMandantenKonsulidieren", "cmdStarten")},
    {{Kind::Menu, "mnuFibuExtrasAuswertungenUebernehmen"}, 208, pressIn("fFIBUAuswertungsuebernahme", "cmdStarten")},
    {{Kind::Menu, "mnuFibuExtrasFinanzamt"}, 117},
    {{Kind::Menu, "mnuFibuExtrasANDATEV"}, 117},
    {{Kind::Menu, "mnuFibuExtrasVONDATEV"}, 0},
    {{Kind::Menu, "mnuFibuExtrasKassenbuch"}, 122},              // "... an die Finanzbuchhaltung übergeben"
    {{Kind::Menu, "mnuFensterUebereinander"}, 0},
    {{Kind::Menu, "mnuFensterNebeneinander"}, 0},
    {{Kind::Menu, "mnuFensterUeberlappend"}, 0},
    {{Kind::Menu, "mnuInfoTAVORO"}, 0},

    // The applets of the system control panel.
    {{Kind::Applet, "RECHTE"}, 50, pressIn("fBenutzerRechteGrid", "cmdNeu")},
    {{Kind::Applet, "RECHTE"}, 51, pressIn("fBenutzerRechteGrid", "cmdBearbeiten")},
    {{Kind::Applet, "RECHTE"}, 52, pressIn("fBenutzerRechteGrid", "cmdLöschen")},
    {{Kind::Applet, "GRUNDEINSTELLUNGEN"}, 53, pressIn("fEinstellungen", "cmdSpeichern")},
    {{Kind::Applet, "MEINEEINSTELLUNGEN"}, 0},
    {{Kind::Applet, "PROTOKOLL"}, 0}, // the event log: no right is named for it
    {{Kind::Applet, "MASSENDATENPFLEGE"}, 102, [](QDialog &form) {
         if (form.objectName() != QLatin1String("fMassendatenpflege"))
             return false;
         form.findChild<basisTextbox *>(QStringLiteral("txtFELD"))->setCaption2(QStringLiteral("1"));
         return press(form, "cmdAusfuehren");
     }},
};
// clang-format on

// The menu entries the frame carries out that a test does not run: they end the program.
bool endsTheProgram(const QString &menu)
{
    return menu.endsWith(QLatin1String("Beenden"));
}

// The sample club in its frame, opened once for the suite, and what a user meets when he reaches an entry: the
// rights refused by their messages, whether the entry was disabled, and the windows shown.
class ScreenRights : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        place = new QTemporaryDir;
        frame = gallery::openSampleFrame(*place);
        if (!frame)
            return;
        sampleAccountingYear(*frame->Datenbank()->ApplicationFIBU());
        root = frame->Datenbank()->Application();
        programs = root->Programme();
        user = frame->Datenbank()->Username.toLower();
        const DBRecordsetPtr rows =
            root->MITGL_DBLayer()->OpenRecordset(QStringLiteral("SELECT NR, FEHLERMELDUNG FROM RECHTE"));
        for (; rows && !rows->Eof(); rows->MoveNext()) {
            rightOfMessage[rows->Value(1).toString()] = qint16(rows->Value(0).toInt());
            allRights.insert(qint16(rows->Value(0).toInt()));
        }
    }
    static void TearDownTestSuite()
    {
        delete frame;
        frame = nullptr;
        QApplication::processEvents();
        kalvera::releaseAppTavoro();
        delete place;
        place = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(frame, nullptr);
        previousMessage = platform::setMessageBoxHandler([this](const QString &text, int style, const QString &) {
            if (const auto right = rightOfMessage.find(text); right != rightOfMessage.end())
                refused.insert(right->second);
            return refusingAnswer(style);
        });
        previousInput =
            platform::setInputBoxHandler([](const QString &, const QString &, const QString &) { return QString(); });
        previousFile = platform::setFileDialogHandler(
            [](platform::FileDialogKind, const QString &, const QString &, const QString &) { return QString(); });
        // The row's act in the window the entry opens; an entry dialog that act opens is saved, as its right is
        // tested when it saves.
        previousForm = platform::setFormHandler([this](QDialog &form) {
            if (act && !acting && !acted) {
                acting = true;
                acted = act(form);
                acting = false;
            } else if (acting) {
                if (auto *entry = dynamic_cast<forms::EditDialog *>(&form))
                    entry->XX_Speichern();
            }
        });
        previousChoice = spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
        previousPreview = spooler::setPreviewHandler([](const std::shared_ptr<clsDokumente> &) {});
    }
    void TearDown() override
    {
        holdRightsBut({});
        platform::setMessageBoxHandler(previousMessage);
        platform::setInputBoxHandler(previousInput);
        platform::setFileDialogHandler(previousFile);
        platform::setFormHandler(previousForm);
        spooler::setPrinterChoiceHandler(previousChoice);
        spooler::setPreviewHandler(previousPreview);
    }

    // The login holds every right of the catalogue but these.
    static void holdRightsBut(const std::set<qint16> &withheld)
    {
        clsDbLayer *layer = root->MITGL_DBLayer();
        const writecheck::TestWrites planted("the login's rights set by hand for the case");
        const qint32 id =
            layer->OpenRecordset(QStringLiteral("SELECT ID FROM [USER] WHERE LOGIN = ?"), {user})->Value(0).toInt();
        ASSERT_TRUE(layer->ExecuteSQL(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE ID_USER = ?"), {id}));
        for (const qint16 right : allRights)
            if (!withheld.count(right))
                ASSERT_TRUE(layer->ExecuteSQL(
                    QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, ID_USERGRUPPE, NR_RECHT) VALUES "
                                   "((SELECT COALESCE(MAX(ID), 0) + 1 FROM RECHTEZUORDNUNG), ?, 0, ?)"),
                    {id, right}));
    }

    static std::shared_ptr<clsPROGRAMMEItem> program(const QString &name)
    {
        for (qint32 i = 1; i <= programs->CountAll(); ++i)
            if (programs->Item(i)->NAME() == name)
                return programs->Item(i);
        return nullptr;
    }

    // Whether the menu entry and every menu above it is shown and enabled, as the user finds them when he opens them.
    static bool offered(QAction *item)
    {
        if (!item)
            return false;
        for (const shell::MenuEntry &entry : shell::menuEntries())
            if (QLatin1String(entry.control) == item->objectName()) {
                if (QMenu *parent = frame->Menu(QLatin1String(entry.parent))) {
                    if (!offered(parent->menuAction()))
                        return false;
                    Q_EMIT parent->aboutToShow();
                }
                break;
            }
        return item->isVisible() && item->isEnabled();
    }

    // The program whose menu set shows a menu entry of the frame: the member list, the accounting or the editor.
    static const char *programShowing(const char *menu)
    {
        QLatin1String control(menu);
        for (bool found = true; found;) {
            found = false;
            for (const shell::MenuEntry &entry : shell::menuEntries())
                if (control == QLatin1String(entry.control)) {
                    control = QLatin1String(entry.parent);
                    found = true;
                    break;
                }
        }
        for (const shell::TopMenu &top : shell::topMenus())
            if (control == QLatin1String(top.control) && top.kinds)
                return top.kinds[0] == '2' ? "CONFIBU" : top.kinds[0] == '3' ? "CONTEXT" : "CONADR";
        return "CONADR";
    }

    // Brings the program's window to the front as its button does, unless it is the active one already.
    void activate(const char *name)
    {
        if (name == activeName && frame->ActiveProgramWindow() == activeWindow)
            return;
        frame->OpenProgram(program(QLatin1String(name)));
        QApplication::processEvents();
        activeName = name;
        activeWindow = frame->ActiveProgramWindow();
    }

    // Whether the program window in front is the one of that registry name.
    static bool inFront(const char *name)
    {
        fMDIChild *window = frame->ActiveProgramWindow();
        clsMDIChilds *windows = window ? frame->MDIChilds() : nullptr;
        clsMDIChild *child = windows ? windows->Item(window->Colindex) : nullptr;
        return child && child->Window() == window && child->Programm && child->Programm->NAME() == QLatin1String(name);
    }

    // Reaches the entry as its user does and does what the row says inside; the rights refused, or -1 when the entry
    // was not offered.
    std::set<qint16> reach(const Entry &entry, const Act &inside)
    {
        refused.clear();
        act = inside;
        acted = false;
        switch (entry.kind) {
        case Kind::Program:
            // Opened anew, as its button opens it when it is not open.
            if (clsMDIChilds *windows = frame->MDIChilds())
                for (qint32 i = 1; i <= windows->CountAll(); ++i)
                    if (clsMDIChild *child = windows->Item(i); child && child->Window() && child->Programm &&
                                                               child->Programm->NAME() == QLatin1String(entry.name))
                        child->Window()->closeByProgram();
            QApplication::processEvents();
            frame->OpenProgram(program(QLatin1String(entry.name)));
            activeName = nullptr;
            break;
        case Kind::Menu:
        case Kind::Toolbar:
            activate(entry.program ? entry.program : programShowing(entry.name));
            // A program whose window is not in front once it was opened (the booking entry, which works on a batch
            // only) is not offered the command: the window behind it would be asked in its place.
            if (!inFront(entry.program ? entry.program : programShowing(entry.name))) {
                refused.insert(-1);
                break;
            }
            if (entry.kind == Kind::Menu) {
                if (!offered(frame->MenuItem(QLatin1String(entry.name))))
                    refused.insert(-1);
                else
                    frame->MenuClick(QLatin1String(entry.name));
            } else {
                QAction *button = nullptr;
                auto *bar = qobject_cast<QToolBar *>(frame->Toolbar()->GetToolbar(QStringLiteral("tbarMain")));
                for (QAction *candidate : bar ? bar->actions() : QList<QAction *>())
                    if (candidate->objectName().compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
                        button = candidate;
                if (!button || !button->isEnabled())
                    refused.insert(-1);
                else
                    frame->basisToolbar_Click(QLatin1String(entry.name), QString());
            }
            break;
        case Kind::Applet: {
            activate("CONSYSTEMSTRG");
            auto *panel = frame->findChild<conSYSTEMSTRG *>();
            for (int row = 0; panel && row < panel->ListView()->count(); ++row)
                if (panel->AppletAt(row)->PROGID() == QLatin1String(entry.name)) {
                    panel->ListView()->setCurrentRow(row);
                    panel->ListView_DblClick();
                }
            if (panel && panel->Ereignisprotokoll())
                panel->Ereignisprotokoll()->close();
            break;
        }
        }
        QApplication::processEvents();
        return refused;
    }

    static inline QTemporaryDir *place = nullptr;
    static inline fMDI *frame = nullptr;
    static inline clsApplication *root = nullptr;
    static inline std::shared_ptr<clsPROGRAMME> programs;
    static inline QString user;
    static inline std::map<QString, qint16> rightOfMessage;
    static inline std::set<qint16> allRights;

    std::set<qint16> refused;
    Act act;
    bool acting = false;
    bool acted = false;
    const char *activeName = nullptr;
    QPointer<fMDIChild> activeWindow;

private:
    platform::MessageBoxHandler previousMessage;
    platform::InputBoxHandler previousInput;
    platform::FileDialogHandler previousFile;
    platform::FormHandler previousForm;
    spooler::PrinterChoiceHandler previousChoice;
    spooler::PreviewHandler previousPreview;
};

QString listed(const std::set<qint16> &rights)
{
    QStringList texts;
    for (const qint16 right : rights)
        texts << (right < 0 ? QStringLiteral("disabled") : QString::number(right));
    return texts.join(QLatin1Char(','));
}

TEST_F(ScreenRights, EveryProgramMenuEntryAndAppletIsInTheTable)
{
    std::set<QString> named;
    for (const Guard &guard : guards)
        named.insert(nameOf(guard.entry));
    QStringList missing;
    for (qint32 i = 1; i <= programs->CountAll(); ++i)
        if (shell::hasContent(programs->Item(i)->PROGID()) &&
            !named.count(nameOf({Kind::Program, programs->Item(i)->NAME().toLatin1().constData()})))
            missing << programs->Item(i)->NAME();
    for (const shell::MenuEntry &entry : shell::menuEntries())
        if ((entry.flags & shell::MenuOwnAction) && !endsTheProgram(QLatin1String(entry.control)) &&
            !named.count(nameOf({Kind::Menu, entry.control})))
            missing << QLatin1String(entry.control);
    const auto applets = root->Systemsteuerung();
    for (qint32 i = 1; i <= applets->CountAll(); ++i)
        if (!named.count(nameOf({Kind::Applet, applets->Item(i)->PROGID().toLatin1().constData()})))
            missing << applets->Item(i)->PROGID();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
}

// Without any right: an entry refuses exactly by the rights the table names for it, and an entry the table keeps open
// refuses nothing. Every command of every program is reached too: one that refuses is in the table.
TEST_F(ScreenRights, AUserWithoutRightsIsRefusedWhereTheTableSaysAndNowhereElse)
{
    holdRightsBut(allRights);
    std::map<QString, std::set<qint16>> expected;
    for (const Guard &guard : guards)
        if (guard.right)
            expected[nameOf(guard.entry)].insert(guard.right);
    QStringList faults;
    for (const Guard &guard : guards) {
        if (endsTheProgram(QLatin1String(guard.entry.name)))
            continue;
        std::set<qint16> seen = reach(guard.entry, guard.act);
        seen.erase(-1);
        const std::set<qint16> &named = expected[nameOf(guard.entry)];
        // An entry the table keeps open may still be one the frame does not offer (hidden, not in this version).
        if (guard.right ? !seen.count(guard.right) && !refused.count(-1) : !seen.empty())
            faults << nameOf(guard.entry) + QStringLiteral(": table ") + QString::number(guard.right) +
                          QStringLiteral(", refused ") + listed(refused);
        for (const qint16 right : seen)
            if (!named.count(right))
                faults << nameOf(guard.entry) +
                              QStringLiteral(": refused by %1, which the table does not name").arg(right);
    }
    // Every command of the menus and the toolbar, in every program.
    for (qint32 i = 1; i <= programs->CountAll(); ++i) {
        const QByteArray name = programs->Item(i)->NAME().toLatin1();
        if (!shell::hasContent(programs->Item(i)->PROGID()))
            continue;
        std::vector<Entry> commands;
        const qint16 kind = programs->Item(i)->KEY();
        for (const shell::MenuEntry &entry : shell::menuEntries())
            if (entry.command && QLatin1String(programShowing(entry.control)) == QLatin1String(kind == 2   ? "CONFIBU"
                                                                                               : kind == 3 ? "CONTEXT"
                                                                                                           : "CONADR"))
                commands.push_back({Kind::Menu, entry.control, name.constData()});
        for (const shell::ToolbarCommand &button : shell::toolbarCommands())
            commands.push_back({Kind::Toolbar, button.button, name.constData()});
        for (const Entry &command : commands) {
            std::set<qint16> seen = reach(command, nullptr);
            seen.erase(-1);
            for (const qint16 right : seen)
                if (!expected[nameOf(command)].count(right))
                    faults << nameOf(command) +
                                  QStringLiteral(": refused by %1, which the table does not name").arg(right);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// With every right but the one the table names, the entry refuses by that right.
TEST_F(ScreenRights, EveryGuardedEntryRefusesAUserWithoutItsRight)
{
    QStringList faults;
    for (const Guard &guard : guards) {
        if (!guard.right)
            continue;
        holdRightsBut({guard.right});
        const std::set<qint16> seen = reach(guard.entry, guard.act);
        if (!seen.count(guard.right) && !seen.count(-1))
            faults << nameOf(guard.entry) +
                          QStringLiteral(" without %1: refused %2").arg(guard.right).arg(listed(seen));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
