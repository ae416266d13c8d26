// The keyboard's roads through the screens of the sample club, as a user takes them without the mouse: each row
// names the screen, the keys pressed and what they must do there. The keys go to the window as a user types them,
// so that the frame's shortcuts, a form's mnemonics and a dialog's default button answer as they do on screen.

#include "ScreenGallery.h"

#include "controls/basisTextbox.h"
#include "controls/fAuswahlPicker.h"
#include "members/catalogues/bapiSTAMM_ABT.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fStammdaten.h"
#include "members/record/fDoppelpruefung.h"
#include "members/record/fPerson.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "shell/basisContainer.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDIChilds.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"
#include "texts/conTEXT.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The sample club in its frame, and what the roads need of it: its program windows, and the modal forms they ask for
// (each named form answered by its script, if one is given).
struct SampleClub
{
    QTemporaryDir place;
    fMDI *frame = nullptr;
    clsApplication *root = nullptr;
    QStringList formsAsked;
    QStringList messages;
    std::map<QString, std::function<void(QDialog &)>> formScripts;

    // The program window of that registry name, open and active in the frame, as the side bar opens it.
    QWidget *openProgram(const QString &name)
    {
        const auto programs = root->Programme();
        for (qint32 i = 1; programs && i <= programs->CountAll(); ++i) {
            const auto program = programs->Item(i);
            if (program->NAME() != name)
                continue;
            fMDIChild *window = frame->MDIChilds()->Add(program, QString(), true);
            activate(*frame);
            return window ? window->Container()->CurObject() : nullptr;
        }
        return nullptr;
    }

    static void activate(QWidget &window)
    {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
};

// One road: on which screen, which keys, and what they must do there. `walk` presses the keys and answers what went
// wrong, or nothing.
struct KeyRoad
{
    const char *screen;
    const char *keys;
    const char *effect;
    std::function<QString(SampleClub &)> walk;
};

QString newAddressWithCtrlN(SampleClub &club)
{
    if (!club.openProgram(QStringLiteral("CONADR")))
        return QStringLiteral("the address list did not open");
    club.formsAsked.clear();
    QTest::keyClick(club.frame, Qt::Key_N, Qt::ControlModifier);
    return club.formsAsked.contains(QStringLiteral("fDoppelpruefung"))
               ? QString()
               : QStringLiteral("no duplicate check before a new address; forms asked: ") +
                     club.formsAsked.join(QStringLiteral(", "));
}

QString saveLetterWithCtrlS(SampleClub &club)
{
    auto *editor = qobject_cast<texts::conTEXT *>(club.openProgram(QStringLiteral("CONTEXT")));
    if (!editor)
        return QStringLiteral("the text program did not open");
    auto documents = std::make_shared<clsTXDOKUMENTE>();
    documents->setParent(club.root);
    const auto letter = documents->Add(pattern::StatusNew);
    letter->setART(txDokument);
    letter->setTITEL(QStringLiteral("Einladung"));
    editor->setDocument(letter);
    club.activate(*club.frame);
    club.formsAsked.clear();
    QTest::keyClick(club.frame, Qt::Key_S, Qt::ControlModifier);
    return club.formsAsked.contains(QStringLiteral("fTXSpeichernUnter"))
               ? QString()
               : QStringLiteral("a new letter was not offered for saving; forms asked: ") +
                     club.formsAsked.join(QStringLiteral(", "));
}

QString saveRecordWithAltS(SampleClub &club)
{
    const auto addresses = club.root->ADRESSEN();
    fPerson window;
    window.setParentObj(addresses);
    // A contact without membership: its save asks for no member's data.
    window.setPos(addresses->GetPosByValue(QStringLiteral("Wagner"), QStringLiteral("NAME1")));
    club.activate(window);
    window.findChild<QPushButton *>(QStringLiteral("cmdAendern"))->click();
    auto *first = window.findChild<basisTextbox *>(QStringLiteral("txtVorname"));
    first->textBox()->setFocus();
    first->textBox()->selectAll();
    QTest::keyClicks(first->textBox(), QStringLiteral("Annabell"));
    // A button pressed by its Alt key shows itself pressed for a moment before it acts.
    auto *save = window.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    (void)QTest::qWaitFor([save] { return !save->isEnabled(); }, 1000);
    if (save->isEnabled())
        return QStringLiteral("the record is still being edited; messages: ") +
               club.messages.join(QStringLiteral(" | "));
    const auto stored = std::make_shared<clsADRESSEN>();
    stored->setParent(club.root);
    stored->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ID = ?"),
                           QVariantList{QVariant(window.current()->ID())});
    if (stored->CountAll() != 1 || stored->Item(1)->VORNAME() != QLatin1String("Annabell"))
        return QStringLiteral("the first name was not stored");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    (void)QTest::qWaitFor([&window] { return !window.isVisible(); }, 1000);
    return window.isVisible() ? QStringLiteral("Alt+C did not close the record") : QString();
}

QString saveNewDepartmentWithEnter(SampleClub &club)
{
    members::catalogues::fStammdaten window(club.frame);
    window.setParentObj(club.root->Stammdaten());
    window.setTyp(members::catalogues::TypAbteilungen);
    club.activate(window);
    bool closed = false;
    club.formScripts[QStringLiteral("fSTAMM_ABT")] = [&club, &closed](QDialog &dialog) {
        club.activate(dialog);
        for (const auto &[field, text] : {std::pair{"txtNR", "7"}, std::pair{"txtNAME", "Leichtathletik"}}) {
            QLineEdit *input = dialog.findChild<basisTextbox *>(QLatin1String(field))->textBox();
            input->setFocus();
            QTest::keyClicks(input, QString::fromLatin1(text));
        }
        QTest::keyClick(dialog.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->textBox(), Qt::Key_Return);
        closed = !dialog.isVisible();
        dialog.close();
    };
    auto *page = window.findChild<members::catalogues::bapiSTAMM_ABT *>();
    if (!page)
        return QStringLiteral("the department page is missing");
    page->XX_Neuanlage();
    club.formScripts.clear();
    const auto departments = club.root->Stammdaten()->Abteilungen();
    const qint32 position = departments->GetPosByValue(QStringLiteral("Leichtathletik"), clsSTAMM1Item::Prop::NAME);
    if (position < 1 || departments->Item(position)->Status() == pattern::StatusNew)
        return QStringLiteral("the new department was not stored");
    return closed ? QString() : QStringLiteral("the dialog stayed open");
}

QString takeFoundRowWithReturn(SampleClub &club)
{
    fAuswahlPicker picker(club.frame);
    picker.LoadData(QStringLiteral("SELECT NAME1, VORNAME, ADR_INR FROM ADRESSEN ORDER BY NAME1"),
                    QStringLiteral("NAME1"), QStringLiteral("ADR_INR"), QStringLiteral("NAME1;Name|VORNAME;Vorname"),
                    club.root->MITGL_DBLayer());
    picker.Rebind();
    club.activate(picker);
    QLineEdit *search = picker.txtsuchen()->textBox();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("Wag"));
    QTest::keyClick(search, Qt::Key_Return);
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &picker, Qt::Key_Return);
    if (picker.Cancel())
        return QStringLiteral("the found row was not taken; the focus was on ") +
               (focused ? focused->objectName() : QStringLiteral("nothing"));
    return picker.SelectedReturnField() == QLatin1String("Wagner")
               ? QString()
               : QStringLiteral("took \"%1\"").arg(picker.SelectedReturnField());
}

QString tabPassesThePickerButtons(SampleClub &club)
{
    fDoppelpruefung dialog(club.frame);
    club.activate(dialog);
    QStringList stops;
    dialog.findChild<basisTextbox *>(QStringLiteral("txtVorname"))->textBox()->setFocus();
    for (int i = 0; i < 6; ++i) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            break;
        const QWidget *field = focused->parentWidget();
        stops << (qobject_cast<const basisTextbox *>(field) ? field->objectName() + QLatin1Char('/') : QString()) +
                     focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    for (const QString &stop : stops)
        if (stop.endsWith(QLatin1String("/cmdButton")))
            return QStringLiteral("Tab stops on ") + stops.join(QStringLiteral(" → "));
    return QString();
}

const KeyRoad keyRoads[] = {
    {"Adressen", "Ctrl+N", "a new address, after the duplicate check", newAddressWithCtrlN},
    {"Textverarbeitung", "Ctrl+S", "the letter is saved (a new one asks where)", saveLetterWithCtrlS},
    {"Mitgliederstamm", "Alt+S, Alt+C", "the record is saved, then the window closes", saveRecordWithAltS},
    {"Neue Abteilung", "Enter in a field", "the department is saved and the dialog closes", saveNewDepartmentWithEnter},
    {"Auswahl", "Enter in the search, Enter", "the row found is taken", takeFoundRowWithReturn},
    {"Neuanlage - Doppelprüfung", "Tab", "from field to field, past the picker buttons", tabPassesThePickerButtons},
};

class KeyboardRoads : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        club = new SampleClub;
        club->frame = gallery::openSampleFrame(club->place);
        club->root = club->frame ? club->frame->Datenbank()->Application() : nullptr;
    }
    static void TearDownTestSuite()
    {
        delete club->frame;
        kalvera::releaseAppTavoro();
        delete club;
        club = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(club->root, nullptr);
        previousForms = platform::setFormHandler([](QDialog &form) {
            club->formsAsked << form.objectName();
            if (const auto script = club->formScripts.find(form.objectName()); script != club->formScripts.end())
                script->second(form);
        });
        // Every question is answered "Nein": a road changes nothing it does not name.
        previousMessages = platform::setMessageBoxHandler([](const QString &text, int, const QString &) {
            club->messages << text;
            return int(platform::vbNo);
        });
    }
    void TearDown() override
    {
        platform::setFormHandler(previousForms);
        platform::setMessageBoxHandler(previousMessages);
    }

    static inline SampleClub *club = nullptr;
    platform::FormHandler previousForms;
    platform::MessageBoxHandler previousMessages;
};

TEST_F(KeyboardRoads, EveryRoadDoesWhatItsKeysSay)
{
    QStringList faults;
    for (const KeyRoad &road : keyRoads) {
        const QString fault = road.walk(*club);
        if (!fault.isEmpty())
            faults << QStringLiteral("%1, %2 (%3): %4")
                          .arg(QString::fromUtf8(road.screen), QString::fromLatin1(road.keys),
                               QString::fromLatin1(road.effect), fault);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
