// The keyboard's roads through the screens of the sample club, as a user takes them without the mouse: each row
// names the screen, the keys pressed and what they must do there. The keys go to the window as a user types them,
// so that the frame's shortcuts, a form's mnemonics and a dialog's default button answer as they do on screen.

#include "ScreenGallery.h"

#include "accounts/cashbook/fKassenBuchungenDetails.h"
#include "accounts/sheet/fManuelleBuchung.h"
#include "admin/conSYSTEMSTRG.h"
#include "admin/fEinstellungen.h"
#include "controls/basisCheckbox.h"
#include "controls/basisLabelledField.h"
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
#include "platform/RichTextEdit.h"
#include "reports/MemberReports.h"
#include "shell/basisContainer.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDIChilds.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/Startup.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"
#include "texts/conTEXT.h"
#include "TimeBounds.h"

#include <functional>
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <tuple>

namespace {

// The sample club in its frame, and what the roads need of it: its program windows, and the modal forms they ask for
// (each named form answered by its script, if one is given).
struct SampleClub
{
    // Handed to `openSampleFrame` for the sample club. `QTemporaryDir` removes its directory when
    // it is destroyed, so the struct has to outlive the frame that was opened on it.
    QTemporaryDir place;
    // A raw pointer that the struct does not delete: the fixture's `TearDownTestSuite` does. It
    // may be null if the frame could not be opened, and `root` is then null too.
    fMDI *frame = nullptr;
    // Reached through the frame's `Datenbank()`, not created here. The fixture checks it once
    // before each test, so the roads use it without asking again.
    clsApplication *root = nullptr;
    // The object name of each form that went through the fixture's form handler, in the order
    // asked, whether or not a script answered it. It grows from road to road, so a road that looks
    // for a name in it has to clear it first.
    QStringList formsAsked;
    // The texts of the message boxes, collected in the same way. The fixture answers them itself,
    // so a message is seen here and not on screen.
    QStringList messages;
    // Keyed by the dialog's object name. The script runs inside the form handler, while the code
    // that asked for the form still waits for its answer. It must not clear this map itself,
    // because that would destroy the function that is running.
    std::map<QString, std::function<void(QDialog &)>> formScripts;

    // The program window of that registry name, open and active in the frame, as the side bar opens it.
    QWidget *openProgram(const QString &name)
    {
        // Positions in these collections start at 1 and end at `CountAll()`. Without a program
        // list the loop does not run and the answer is null, the same as for an unknown name.
        const auto programs = root->Programme();
        for (qint32 i = 1; programs && i <= programs->CountAll(); ++i) {
            const auto program = programs->Item(i);
            if (program->NAME() != name)
                continue;
            fMDIChild *window = frame->MDIChilds()->Add(program, QString(), true);
            // Done after the window was added, so that keys sent to the frame find it active with
            // the new program window in place. The caller gets the object inside the window's
            // container, and has to expect null when no window came.
            activate(*frame);
            return window ? window->Container()->CurObject() : nullptr;
        }
        // No program bears the name. The roads turn this null into a message of their own instead
        // of pressing keys at nothing.
        return nullptr;
    }

    // Qt matches window shortcuts and mnemonics against the active window, and
    // `QApplication::focusWidget()` follows it as well. `setActiveWindow` sets that state within
    // the application even where the window system does not grant it, and the events are processed
    // so that focus has settled before the first key.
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
    // Read as UTF-8 when a failure is reported, so umlauts such as the one in "Beitragsschlüssel"
    // may stand here.
    const char *screen;
    const char *keys;
    const char *effect;
    // An empty string means the road went well, any other text is the report. The club is shared
    // by all roads, so what one leaves behind, such as a stored name or an open program window, is
    // there for the next.
    std::function<QString(SampleClub &)> walk;
};

// No script is set for the duplicate check here, so the fixture's handler only notes its name and
// returns. The road is judged by that note alone and needs no record to open.
QString newAddressWithCtrlN(SampleClub &club)
{
    if (!club.openProgram(QStringLiteral("CONADR")))
        return QStringLiteral("the address list did not open");
    // Cleared after the list has opened and just before the key, so that a name noted earlier
    // cannot pass for the answer to this Ctrl+N.
    club.formsAsked.clear();
    QTest::keyClick(club.frame, Qt::Key_N, Qt::ControlModifier);
    return club.formsAsked.contains(QStringLiteral("fDoppelpruefung"))
               ? QString()
               : QStringLiteral("no duplicate check before a new address; forms asked: ") +
                     club.formsAsked.join(QStringLiteral(", "));
}

// The letter is created with status new in a collection of its own and given to the editor. Ctrl+S
// must then ask for the form `fTXSpeichernUnter`. As with the new address, the form is only noted
// and not filled in.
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

// The record is edited and saved by its mnemonic, the stored row is read back, and only then is
// the window closed by the second mnemonic. A save that failed is thus reported as such, and not
// as a window that would not close.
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
    // Focus and selection come first, so that the typed name replaces the old one. Without the
    // selection it would be added to what is there.
    first->textBox()->setFocus();
    first->textBox()->selectAll();
    QTest::keyClicks(first->textBox(), QStringLiteral("Annabell"));
    // A button pressed by its Alt key shows itself pressed for a moment before it acts.
    auto *save = window.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"));
    // Sent to whichever widget has the focus, as a real key press would be. The road then waits
    // for the save button to go grey, which it takes as the sign that editing has ended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    (void)QTest::qWaitFor([save] { return !save->isEnabled(); }, testtime::bound(1000));
    if (save->isEnabled())
        return QStringLiteral("the record is still being edited; messages: ") +
               club.messages.join(QStringLiteral(" | "));
    // A new collection with a query of its own reads the row from the database. The record in the
    // window already holds the typed name, so comparing that would prove nothing about the save.
    const auto stored = std::make_shared<clsADRESSEN>();
    stored->setParent(club.root);
    stored->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ID = ?"),
                           QVariantList{QVariant(window.current()->ID())});
    // The count is tested first, so `Item(1)` is reached only when exactly one row came back.
    if (stored->CountAll() != 1 || stored->Item(1)->VORNAME() != QLatin1String("Annabell"))
        return QStringLiteral("the first name was not stored");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    (void)QTest::qWaitFor([&window] { return !window.isVisible(); }, testtime::bound(1000));
    return window.isVisible() ? QStringLiteral("Alt+C did not close the record") : QString();
}

// The field a focused input belongs to, by name.
QString focusedField()
{
    // The name is used both to compare and to report. For a null focus widget it is "nothing",
    // which matches no field the roads expect.
    const QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return QStringLiteral("nothing");
    // The fields are composite: the keyboard focus lies on an inner input, and the name the roads
    // know belongs to its parent. The input inside `txtAnrede` gives "txtAnrede", while a plain
    // button such as `cmdSpeichern` has no such parent and gives its own name.
    if (const QWidget *field = focused->parentWidget(); qobject_cast<const basisLabelledField *>(field))
        return field->objectName();
    return focused->objectName();
}

// The record of the member of that surname, shown and active as the address list opens it.
std::unique_ptr<fPerson> openRecord(SampleClub &club, const char *surname)
{
    const auto addresses = club.root->ADRESSEN();
    auto window = std::make_unique<fPerson>();
    window->setParentObj(addresses);
    // The position counts within the collection set just before, so `setParentObj` has to come
    // first.
    window->setPos(addresses->GetPosByValue(QLatin1String(surname), QStringLiteral("NAME1")));
    club.activate(*window);
    // The record puts the cursor into its page a moment after it opens.
    QTest::qWait(300);
    // The caller owns the window. It is destroyed when the road returns, which is why the roads
    // that leave it in editing press `cmdAbbrechen` before that.
    return window;
}

// The first name changed and saved with Ctrl+S, which the frame's menu teaches for saving.
QString saveRecordWithCtrlS(SampleClub &club)
{
    // Works on the same member as the Alt+S road but types a different name. "Annabell" left in
    // the database by that road therefore cannot pass for a save made here.
    const std::unique_ptr<fPerson> window = openRecord(club, "Wagner");
    window->findChild<QPushButton *>(QStringLiteral("cmdAendern"))->click();
    QLineEdit *first = window->findChild<basisTextbox *>(QStringLiteral("txtVorname"))->textBox();
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("Leonie"));
    // Sent to the field itself while the record is the active window, not the frame. The key must
    // save from inside the field being edited, without leaving it first.
    QTest::keyClick(first, Qt::Key_S, Qt::ControlModifier);
    auto *save = window->findChild<QPushButton *>(QStringLiteral("cmdSpeichern"));
    (void)QTest::qWaitFor([save] { return !save->isEnabled(); }, testtime::bound(1000));
    const auto stored = std::make_shared<clsADRESSEN>();
    stored->setParent(club.root);
    stored->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ID = ?"),
                           QVariantList{QVariant(window->current()->ID())});
    // The stored value is judged before the button. A name that did not arrive is the graver
    // result, and the messages collected so far are added because a refused save may have given
    // its reason there.
    if (stored->CountAll() != 1 || stored->Item(1)->VORNAME() != QLatin1String("Leonie"))
        return QStringLiteral("the first name was not stored; messages: ") + club.messages.join(QStringLiteral(" | "));
    return save->isEnabled() ? QStringLiteral("the record is still being edited") : QString();
}

// The duplicate check answered at the keyboard: first name, Tab, last name, Tab, birth date, Enter. `placed` tells
// where it opened when it did not open centred over the frame, whichever window asked it.
void answerTheDuplicateCheck(SampleClub &club, const char *firstName, QString *placed = nullptr,
                             const char *birthDate = "01.02.1990")
{
    // The script keeps the pointers, not copies of the texts or of `placed`. Whatever `placed`
    // points to has to live until the script is removed again, and so does the club.
    club.formScripts[QStringLiteral("fDoppelpruefung")] = [&club, firstName, placed, birthDate](QDialog &dialog) {
        club.activate(dialog);
        // Centred on the frame, as far as the screen's free area lets it.
        const QRect room = dialog.screen()->availableGeometry();
        // Starts from the dialog's own frame rectangle so that the size is right, and then only
        // moves it: first onto the centre of the frame, then back into the free area of the
        // screen.
        QRect centred = dialog.frameGeometry();
        centred.moveCenter(club.frame->frameGeometry().center());
        // `right()` of a `QRect` is its last pixel, hence the +1. With a free area from 0 to 1919
        // and a dialog 600 wide, the left edge may lie between 0 and 1320. If the dialog is wider
        // than the area, the outer `qMax` wins and it stands at the left edge.
        centred.moveLeft(qMax(room.left(), qMin(centred.left(), room.right() - centred.width() + 1)));
        centred.moveTop(qMax(room.top(), qMin(centred.top(), room.bottom() - centred.height() + 1)));
        // Up to 50 pixels off on either axis are accepted. `placed` is written only beyond that,
        // so a string that stays empty means the place was right.
        if (placed && (qAbs(dialog.frameGeometry().left() - centred.left()) > 50 ||
                       qAbs(dialog.frameGeometry().top() - centred.top()) > 50))
            *placed = QStringLiteral("the duplicate check opened at (%1, %2), centred on the frame it would stand at "
                                     "(%3, %4)")
                          .arg(dialog.frameGeometry().left())
                          .arg(dialog.frameGeometry().top())
                          .arg(centred.left())
                          .arg(centred.top());
        const QStringList typed{QString::fromLatin1(firstName), QStringLiteral("Neumann"),
                                QString::fromLatin1(birthDate)};
        // The list is const, so `last()` refers to the same element the loop visits, and comparing
        // addresses finds the last entry by its place. Comparing texts would also skip the Tab
        // after an earlier entry that happened to read the same.
        for (const QString &text : typed) {
            // The focus widget is asked for anew each time, because Tab has moved it. Nothing sets
            // the focus before the first text, so the script also relies on the dialog opening
            // with the cursor in the first name.
            QTest::keyClicks(QApplication::focusWidget(), text);
            // Enter straight from the birth date, the field not left before.
            if (&text != &typed.last())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
}

// Ctrl+N in the address list, the duplicate check answered: the new record opens with the cursor in "Anrede".
QString newRecordOpensInTheSalutation(SampleClub &club)
{
    if (!club.openProgram(QStringLiteral("CONADR")))
        return QStringLiteral("the address list did not open");
    // Stays empty unless the script finds the dialog in the wrong place.
    QString placed;
    answerTheDuplicateCheck(club, "Nora", &placed);
    // The text that stands if the second script never runs. The script overwrites it with its own
    // finding, so a record that is not asked for at all is reported as well.
    QString fault = QStringLiteral("no record opened");
    club.formScripts[QStringLiteral("fPerson")] = [&club, &fault](QDialog &record) {
        club.activate(record);
        (void)QTest::qWaitFor([] { return focusedField() == QLatin1String("txtAnrede"); }, testtime::bound(1000));
        fault = focusedField() == QLatin1String("txtAnrede") ? QString()
                                                             : QStringLiteral("the cursor is in ") + focusedField();
        // Cancel first, so that the new record is given up through its own button, and then
        // `reject()` to end the dialog whatever the button did with the window.
        record.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
        record.reject();
    };
    // Both dialogs are answered within this one call: the duplicate check's script runs first, and
    // the record's script when the program asks for the record.
    QTest::keyClick(club.frame, Qt::Key_N, Qt::ControlModifier);
    // The scripts hold references to locals of this road, here `fault` and `placed`. They have to
    // go before it returns, or a later road that asks for the same form would run them on
    // variables that no longer exist.
    club.formScripts.clear();
    // A wrong place is reported before a wrong cursor, as a road gives a single answer.
    return placed.isEmpty() ? fault : placed;
}

// "Neuanlage" › "Kopie von aktueller Adresse" in the record: the copy waits with the cursor in "Anrede".
QString copyOpensInTheSalutation(SampleClub &club)
{
    const std::unique_ptr<fPerson> window = openRecord(club, "Becker");
    answerTheDuplicateCheck(club, "Nina");
    // The menu's action is triggered by its name instead of being clicked. The copy is made in
    // this same window, so there is no script for `fPerson` here and the cursor is looked for
    // after the call.
    window->findChild<QAction *>(QStringLiteral("mnuKopie"))->trigger();
    club.formScripts.clear();
    (void)QTest::qWaitFor([] { return focusedField() == QLatin1String("txtAnrede"); }, testtime::bound(1000));
    const QString fault =
        focusedField() == QLatin1String("txtAnrede") ? QString() : QStringLiteral("the cursor is in ") + focusedField();
    window->findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
    return fault;
}

// The birthday a new record takes from the duplicate check, typed there without dots and confirmed by Enter at once.
QString birthdayOfTheNewRecord(fPerson &record)
{
    // Without a current record the date is an invalid `QDate`. It differs from the expected day
    // and prints as an empty text, so that case is reported too.
    const std::shared_ptr<clsADRESSENItem> shown = record.current();
    const QDate birthday = shown ? shown->GEBTAG().date() : QDate();
    // 12 May 1975, from "12051975" read as day, month, year. If the month were read first, it
    // would give 5 December 1975 and fail here.
    return birthday == QDate(1975, 5, 12) ? QString()
                                          : QStringLiteral("the new record's birthday is \"%1\"")
                                                .arg(birthday.toString(QStringLiteral("dd.MM.yyyy")));
}

// Ctrl+N in the address list, the birth date typed "12051975" and Enter: the check is made with 12.05.1975 and the
// new record holds it.
QString birthDateWithoutDotsInTheNewRecord(SampleClub &club)
{
    if (!club.openProgram(QStringLiteral("CONADR")))
        return QStringLiteral("the address list did not open");
    answerTheDuplicateCheck(club, "Nele", nullptr, "12051975");
    QString fault = QStringLiteral("no record opened");
    // Emptied just before the keys, because on this road any message counts against it: the date
    // has to be accepted without a question or a warning.
    club.messages.clear();
    club.formScripts[QStringLiteral("fPerson")] = [&fault](QDialog &record) {
        // The cast rests on the form's object name, under which this script was registered. A
        // different dialog class using that name would break it.
        fault = birthdayOfTheNewRecord(static_cast<fPerson &>(record));
        record.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
        record.reject();
    };
    QTest::keyClick(club.frame, Qt::Key_N, Qt::ControlModifier);
    club.formScripts.clear();
    // The birthday is judged first. Only when it is right do messages that came up on the way turn
    // the result into a failure.
    return fault.isEmpty() && !club.messages.isEmpty()
               ? QStringLiteral("told: ") + club.messages.join(QStringLiteral(" | "))
               : fault;
}

// "Neuanlage" › "Kopie von aktueller Adresse", the birth date typed "12051975" and Enter: the copy holds that birthday,
// not the copied member's.
QString birthDateWithoutDotsInTheCopy(SampleClub &club)
{
    const std::unique_ptr<fPerson> window = openRecord(club, "Becker");
    answerTheDuplicateCheck(club, "Nina", nullptr, "12051975");
    window->findChild<QAction *>(QStringLiteral("mnuKopie"))->trigger();
    club.formScripts.clear();
    // Read before `cmdAbbrechen` below, while the window still shows the copy. If the check's date
    // had not been taken over, the copied member's own birthday would stand here and fail the
    // comparison.
    const QString fault = birthdayOfTheNewRecord(*window);
    window->findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
    return fault;
}

// A new record, whose membership page "3: Mit" is not open yet: Alt+3 in "Anrede" types no "3" there.
QString altThreeOnTheClosedPageTypesNothing(SampleClub &club)
{
    if (!club.openProgram(QStringLiteral("CONADR")))
        return QStringLiteral("the address list did not open");
    answerTheDuplicateCheck(club, "Nils");
    QString fault = QStringLiteral("no record opened");
    club.formScripts[QStringLiteral("fPerson")] = [&club, &fault](QDialog &record) {
        club.activate(record);
        (void)QTest::qWaitFor([] { return focusedField() == QLatin1String("txtAnrede"); }, testtime::bound(1000));
        auto *salutation = record.findChild<basisTextbox *>(QStringLiteral("txtAnrede"));
        // Compared with what stood there before and not with an empty text, so a salutation filled
        // in beforehand does not matter.
        const QString before = salutation->Text();
        // The focus is known to have been waited for in the salutation, so a key that no page
        // answers would reach exactly this input if nothing held it back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3, Qt::AltModifier);
        fault = salutation->Text() == before ? QString()
                                             : QStringLiteral("\"Anrede\" reads \"%1\"").arg(salutation->Text());
        record.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
        record.reject();
    };
    QTest::keyClick(club.frame, Qt::Key_N, Qt::ControlModifier);
    club.formScripts.clear();
    return fault;
}

// Alt+3 shows the membership page with the cursor in its first field, not in the search line below.
QString altThreeGoesIntoTheMembershipPage(SampleClub &club)
{
    const std::unique_ptr<fPerson> window = openRecord(club, "Becker");
    // If nothing has the focus yet, the key goes to the window itself, since `QTest::keyClick`
    // needs a widget to send to.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_3,
                    Qt::AltModifier);
    QApplication::processEvents();
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("C1Tab"));
    QWidget *focused = QApplication::focusWidget();
    // `currentIndex()` counts from 0, so 3 is the fourth tab. The number in the message is this
    // index, too.
    if (tabs->currentIndex() != 3)
        return QStringLiteral("Alt+3 showed page %1").arg(tabs->currentIndex());
    // `isAncestorOf` looks through all levels, so it does not matter how deep the input lies
    // within the page. Focus outside the page, or none, is reported by name.
    return focused && tabs->currentWidget()->isAncestorOf(focused)
               ? QString()
               : QStringLiteral("the cursor is in ") + focusedField();
}

// Ctrl+A in "Anrede" selects the salutation, and what is typed then takes its place.
QString selectTheSalutationWithCtrlA(SampleClub &club)
{
    const std::unique_ptr<fPerson> window = openRecord(club, "Becker");
    window->findChild<QPushButton *>(QStringLiteral("cmdAendern"))->click();
    auto *salutation = window->findChild<basisTextbox *>(QStringLiteral("txtAnrede"));
    QWidget *input = salutation->input();
    input->setFocus();
    // Two rounds make the result independent of the record. The first puts "Herr" there whatever
    // it held, the second has to replace it with "Frau". If Ctrl+A selected nothing, the second
    // round would add to the text and leave something like "HerrFrau".
    for (const QString &typed : {QStringLiteral("Herr"), QStringLiteral("Frau")}) {
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(input, typed);
    }
    const QString shown = salutation->Text();
    // The text was read before this, as cancelling may put the old salutation back.
    window->findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
    return shown == QLatin1String("Frau") ? QString() : QStringLiteral("the salutation reads \"%1\"").arg(shown);
}

// The catalogue is opened on its departments and asked for a new entry by its own method. The
// dialog it asks for is filled and confirmed by the script, and afterwards the club's collection
// tells whether the entry was stored.
QString saveNewDepartmentWithEnter(SampleClub &club)
{
    members::catalogues::fStammdaten window(club.frame);
    window.setParentObj(club.root->Stammdaten());
    window.setTyp(members::catalogues::TypAbteilungen);
    club.activate(window);
    bool closed = false;
    club.formScripts[QStringLiteral("fSTAMM_ABT")] = [&club, &closed](QDialog &dialog) {
        club.activate(dialog);
        // Each field is focused directly, so this road does not depend on the order of the Tab
        // stops.
        for (const auto &[field, text] : {std::pair{"txtNR", "7"}, std::pair{"txtNAME", "Leichtathletik"}}) {
            QLineEdit *input = dialog.findChild<basisTextbox *>(QLatin1String(field))->textBox();
            input->setFocus();
            QTest::keyClicks(input, QString::fromLatin1(text));
        }
        QTest::keyClick(dialog.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->textBox(), Qt::Key_Return);
        // Read before `close()`, which would hide the dialog in any case and make the answer true
        // for a Return that did nothing.
        closed = !dialog.isVisible();
        dialog.close();
    };
    auto *page = window.findChild<members::catalogues::bapiSTAMM_ABT *>();
    if (!page)
        return QStringLiteral("the department page is missing");
    page->XX_Neuanlage();
    club.formScripts.clear();
    const auto departments = club.root->Stammdaten()->Abteilungen();
    // Looked up by name in the club's own collection. A position below 1 means it was not found.
    // An entry found but still marked new was added without being stored, so both cases fail.
    const qint32 position = departments->GetPosByValue(QStringLiteral("Leichtathletik"), clsSTAMM1Item::Prop::NAME);
    if (position < 1 || departments->Item(position)->Status() == pattern::StatusNew)
        return QStringLiteral("the new department was not stored");
    return closed ? QString() : QStringLiteral("the dialog stayed open");
}

// Return on a row of the dues keys opens it, as a double click does, and closes nothing.
QString openDuesKeyWithReturn(SampleClub &club)
{
    members::catalogues::fStammdaten window(club.frame);
    window.setParentObj(club.root->Stammdaten());
    window.setTyp(members::catalogues::TypBeitragsschluessel);
    club.activate(window);
    platform::DataGrid *grid = nullptr;
    // The window may hold grids on pages that are not shown. Only a visible one can take the keys,
    // and if several are visible the last one found is used.
    for (platform::DataGrid *shown : window.findChildren<platform::DataGrid *>())
        if (shown->isVisible())
            grid = shown;
    if (!grid || grid->RowCount() < 1)
        return QStringLiteral("no dues keys listed");
    // The arrow keys need the view focused. At most three are pressed, and they stop at the first
    // row whose `CurrentColIndex()` is above 0, as a caption row stands for no entry.
    grid->View()->setFocus();
    // Down to the first key, past the caption of its department.
    for (int down = 0; down < 3 && grid->CurrentColIndex() <= 0; ++down)
        QTest::keyClick(grid->View(), Qt::Key_Down);
    QString opened;
    club.formScripts[QStringLiteral("fSTAMM_BS")] = [&opened](QDialog &dialog) {
        opened = dialog.objectName();
        dialog.reject();
    };
    QTest::keyClick(grid->View(), Qt::Key_Return);
    club.formScripts.clear();
    // `opened` holds the dialog's name once the script has run. If it is empty, the message gives
    // the row and its entry, which tells a Return on a caption from one that was ignored.
    if (opened.isEmpty())
        return QStringLiteral("Return opened nothing on row %1 (entry %2); forms asked: %3")
            .arg(grid->Row())
            .arg(grid->CurrentColIndex())
            .arg(club.formsAsked.join(QStringLiteral(", ")));
    // Return must end with the grid. If it also reached the window's default button, the catalogue
    // would have closed behind the dues key.
    return window.isVisible() ? QString() : QStringLiteral("Return closed the catalogue too");
}

// The search is typed and confirmed, and the second Return is sent wherever the first one left the
// focus, because a user presses it without looking. The row taken must be the one that the typed
// beginning "Wag" leads to.
QString takeFoundRowWithReturn(SampleClub &club)
{
    fAuswahlPicker picker(club.frame);
    picker.LoadData(QStringLiteral("SELECT NAME1, VORNAME, ADR_INR FROM ADRESSEN ORDER BY NAME1"),
                    QStringLiteral("NAME1"), QStringLiteral("ADR_INR"), QStringLiteral("NAME1;Name|VORNAME;Vorname"),
                    club.root->MITGL_DBLayer());
    picker.Rebind();
    // The picker is only shown and not run as a modal dialog, so this road keeps control and can
    // press the keys itself. That is why the form handler plays no part here.
    club.activate(picker);
    QLineEdit *search = picker.txtsuchen()->textBox();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("Wag"));
    QTest::keyClick(search, Qt::Key_Return);
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &picker, Qt::Key_Return);
    // Asked before the value, since a picker left without a choice has no row whose value could be
    // compared.
    if (picker.Cancel())
        return QStringLiteral("the found row was not taken; the focus was on ") +
               (focused ? focused->objectName() : QStringLiteral("nothing"));
    return picker.SelectedReturnField() == QLatin1String("Wagner")
               ? QString()
               : QStringLiteral("took \"%1\"").arg(picker.SelectedReturnField());
}

// Walks six Tabs from the first name and writes down each stop before leaving it. The whole way is
// recorded and judged afterwards, so the message can show where a button came in between.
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
        // An input inside a text field is written with its field's name in front, for example
        // "txtVorname/cmdButton" for that field's picker button. Other widgets are written by
        // their own name.
        stops << (qobject_cast<const basisTextbox *>(field) ? field->objectName() + QLatin1Char('/') : QString()) +
                     focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    // The slash belongs to the test: it limits it to buttons inside a field, and a button of that
    // name standing on its own in the dialog would not count.
    for (const QString &stop : stops)
        if (stop.endsWith(QLatin1String("/cmdButton")))
            return QStringLiteral("Tab stops on ") + stops.join(QStringLiteral(" → "));
    return QString();
}

// From the field, Tab by Tab: the fields the cursor comes to, or what went wrong.
QString tabsFrom(QWidget &window, const char *field, std::initializer_list<const char *> then)
{
    auto *start = window.findChild<basisLabelledField *>(QLatin1String(field));
    if (!start)
        return QStringLiteral("no field %1").arg(QLatin1String(field));
    // `Qt::TabFocusReason` makes the field react as if the user had come to it by Tab, for
    // instance by selecting its text.
    start->input()->setFocus(Qt::TabFocusReason);
    QStringList reached{focusedField()};
    for (const char *next : then) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << focusedField();
        // Stops at the first field that is not the expected one, since everything after it would
        // be off as well. The message shows the way so far with the wrong stop at its end, such as
        // "Tab goes txtVEREIN → txtBLZ" where `txtKONTO` was expected.
        if (reached.last() != QLatin1String(next))
            return QStringLiteral("Tab goes ") + reached.join(QStringLiteral(" → "));
    }
    return QString();
}

// A manual booking, as the member account opens it for a new one.
QString tabFromBookingDateToAmounts(SampleClub &club)
{
    const auto addresses = club.root->ADRESSEN();
    const auto anna = addresses->Item(addresses->GetPosByValue(QStringLiteral("Becker"), QStringLiteral("NAME1")));
    const auto booking = anna->Kontospenden()->Add(pattern::StatusNew);
    booking->setART(QStringLiteral("2"));
    booking->setWKZ(QString::number(anna->WKZ()));
    accounts::sheet::fManuelleBuchung dialog(club.frame);
    dialog.setParentObj(booking);
    club.activate(dialog);
    // The answer is kept in a variable so that the dialog can be cancelled before the road returns
    // it.
    const QString fault = tabsFrom(dialog, "txtBUCH_DAT", {"txtSOLL", "txtHABEN", "txtBUCH_TEXT"});
    dialog.XX_Abbrechen();
    return fault;
}

// The club settings on one of their pages.
QString tabOnSettingsPage(SampleClub &club, const char *field, std::initializer_list<const char *> then)
{
    const auto settings = club.root->Einstellungen();
    fEinstellungen dialog(club.frame);
    dialog.setParentObj(settings->Item(1));
    club.activate(dialog);
    auto *start = dialog.findChild<basisLabelledField *>(QLatin1String(field));
    // A `QTabWidget` keeps its pages in an inner stack, so a page's grandparent is the tab widget.
    // The climb from the field up to the dialog finds the page at each level and brings it to the
    // front, also where pages lie within pages. A field on a hidden page could not take the focus.
    // For an unknown field the loop does not run, and `tabsFrom` reports it.
    for (QWidget *w = start; w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(w);
    QApplication::processEvents();
    return tabsFrom(dialog, field, then);
}

// The expected stops run from the club's name straight into the account fields. Any field that
// comes between them ends the road with the way walked.
QString tabFromClubNameToItsAccount(SampleClub &club)
{
    return tabOnSettingsPage(club, "txtVEREIN", {"txtKONTO", "txtBANKNAME", "txtBLZ"});
}

// The order is by rows: days of level 1, fee of level 1, then days of level 2. An order by columns
// would go from `txtMAHNSTUFE1ANZTAGE` to `txtMAHNSTUFE2ANZTAGE` and fail at the first Tab.
QString tabAlongTheDunningRows(SampleClub &club)
{
    return tabOnSettingsPage(club, "txtMAHNSTUFE1ANZTAGE",
                             {"txtMAHNGEBUEHR1", "txtMAHNSTUFE2ANZTAGE", "txtMAHNGEBUEHR2", "txtMAHNSTUFE3ANZTAGE"});
}

// Ctrl+N in the address list: a first name typed at once stands in the duplicate check's first name.
QString typeAFirstNameAtOnce(SampleClub &club)
{
    if (!club.openProgram(QStringLiteral("CONADR")))
        return QStringLiteral("the address list did not open");
    QString fault = QStringLiteral("no duplicate check");
    club.formScripts[QStringLiteral("fDoppelpruefung")] = [&club, &fault](QDialog &dialog) {
        club.activate(dialog);
        // The space at the end is part of the test. If the cursor stood on the check box, the
        // letters would be lost there but the space would tick it, which is why the box is looked
        // at as well.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lea "));
        const QString typed = dialog.findChild<basisTextbox *>(QStringLiteral("txtVorname"))->Text();
        const bool ticked = dialog.findChild<basisCheckbox *>(QStringLiteral("chkNichtMitglied"))->Value() == u"1";
        fault = typed == QLatin1String("Lea ") && !ticked
                    ? QString()
                    : QStringLiteral("typed into %1: the first name holds \"%2\"%3")
                          .arg(focusedField(), typed, ticked ? QStringLiteral(", the box is ticked") : QString());
        dialog.reject();
    };
    QTest::keyClick(club.frame, Qt::Key_N, Qt::ControlModifier);
    club.formScripts.clear();
    return fault;
}

// The record opened from the address list and closed with Alt+C: the next Alt key opens its menu at once.
QString altKeyAfterTheRecordCloses(SampleClub &club)
{
    if (!club.openProgram(QStringLiteral("CONADR")))
        return QStringLiteral("the address list did not open");
    bool closed = false;
    club.formScripts[QStringLiteral("fPerson")] = [&club, &closed](QDialog &dialog) {
        club.activate(dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        // Waits inside the script, while the dialog still exists. The captured reference to it is
        // no longer valid once the call that asked for the record has returned.
        closed = QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, testtime::bound(1000));
    };
    // Triggers the address list's command for the selected row. The call comes back after the
    // script has run, so `closed` is settled on the next lines.
    club.frame->findChild<QAction *>(QStringLiteral("PROPERTIES"))->trigger();
    club.formScripts.clear();
    if (!closed)
        return QStringLiteral("Alt+C did not close the record; forms asked: ") +
               club.formsAsked.join(QStringLiteral(", "));
    // Control is back in the frame's event loop.
    QApplication::processEvents();
    // Whatever has the focus now gets the key, and the frame if nothing has. The road is about the
    // frame being active again without a click, so nothing is activated here.
    QWidget *typedInto = QApplication::focusWidget() ? QApplication::focusWidget() : club.frame;
    QTest::keyClick(typedInto, Qt::Key_B, Qt::AltModifier);
    QMenu *dues = club.frame->Menu(QStringLiteral("mnuBeitragswesen"));
    // Read before `hide()`. The menu is closed in either case, because an open popup takes the
    // keyboard and would swallow the keys of the roads that follow.
    const bool opened = dues->isVisible();
    dues->hide();
    return opened ? QString()
                  : QStringLiteral("Alt+B opened nothing; the active window is %1")
                        .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                          : QStringLiteral("none"));
}

// Alt and the menu's letter, then the entry's letter: "Statistiken" › "Mitglieder" asks which members.
QString statisticsByTheirLetters(SampleClub &club)
{
    club.openProgram(QStringLiteral("CONADR"));
    club.formsAsked.clear();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : club.frame, Qt::Key_T, Qt::AltModifier);
    QMenu *statistics = club.frame->Menu(QStringLiteral("mnuStatistiken"));
    if (!statistics->isVisible())
        return QStringLiteral("Alt+T did not open \"Statistiken\"");
    // Sent to the open menu without Alt: a `QMenu` chooses its entry by the mnemonic letter alone.
    QTest::keyClick(statistics, Qt::Key_M);
    return club.formsAsked.contains(QStringLiteral("fSelektionswahl"))
               ? QString()
               : QStringLiteral("M chose nothing; forms asked: ") + club.formsAsked.join(QStringLiteral(", "));
}

// Escape in the preview closes it, as its button does.
QString escapeClosesThePreview(SampleClub &club)
{
    clsDruckspooler &spooler = *club.frame->Datenbank()->Drucker();
    // The printer is not asked for: the machine's printers are not the test's.
    const spooler::PrinterChoiceHandler previousChoice =
        spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
    // Emptied before the report is made, so that the preview holds this report only, and emptied
    // again at the end for whatever prints next.
    spooler.Clear();
    reports::SollHaben(reports::ReportClub{spooler, *club.root}, -1, -1);
    bool closed = false;
    club.formScripts[QStringLiteral("fDruckvorschau")] = [&club, &closed](QDialog &preview) {
        club.activate(preview);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &preview, Qt::Key_Escape);
        // Both are needed: the window has to be gone, and it has to have ended as rejected, not as
        // if it had been confirmed.
        closed = !preview.isVisible() && preview.result() == QDialog::Rejected;
    };
    spooler.Preview();
    club.formScripts.clear();
    spooler.Clear();
    // The handler applies to the whole process and not just to this spooler, so the one found
    // before goes back once the preview is done.
    spooler::setPrinterChoiceHandler(previousChoice);
    return closed
               ? QString()
               : QStringLiteral("the preview stayed open; forms asked: ") + club.formsAsked.join(QStringLiteral(", "));
}

// "Systemsteuerung" › "Vereinseinstellungen" with two program windows open: Ctrl+Tab and Ctrl+PgDown turn the pages
// of "Grundeinstellungen"; the program window behind it stays the one in front.
QString settingsPagesByCtrlTab(SampleClub &club)
{
    // Opened for the sake of a second program window. With only one, Ctrl+Tab in the frame would
    // have nothing to change to, and a key that slipped past the dialog would go unnoticed.
    club.openProgram(QStringLiteral("CONADR"));
    auto *panel = qobject_cast<conSYSTEMSTRG *>(club.openProgram(QStringLiteral("CONSYSTEMSTRG")));
    if (!panel)
        return QStringLiteral("the control panel did not open");
    auto *applets = panel->findChild<QListWidget *>(QStringLiteral("ListView"));
    const QList<QListWidgetItem *> settings =
        applets->findItems(QStringLiteral("Vereinseinstellungen"), Qt::MatchExactly);
    if (settings.isEmpty())
        return QStringLiteral("no applet \"Vereinseinstellungen\"");
    QMdiArea *area = club.frame->findChild<QMdiArea *>();
    // Remembered before the dialog opens and compared after the keys.
    QMdiSubWindow *behind = area->currentSubWindow();
    QString fault = QStringLiteral("\"Grundeinstellungen\" did not open");
    club.formScripts[QStringLiteral("fEinstellungen")] = [&club, &fault, area, behind](QDialog &dialog) {
        club.activate(dialog);
        // Each key turns the pages that hold the cursor, the innermost where pages lie within pages.
        QStringList went;
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_PageDown}) {
            QWidget *typing = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
            QTabWidget *pages = nullptr;
            // Climbs from the focused widget and stops at the first tab widget, which is the
            // innermost. The dialog itself ends the climb, so nothing outside it is taken for its
            // pages.
            for (QWidget *up = typing; up && !pages && up != &dialog; up = up->parentWidget())
                pages = qobject_cast<QTabWidget *>(up);
            if (!pages)
                pages = dialog.findChild<QTabWidget *>(QStringLiteral("MyTab"));
            const int before = pages->currentIndex();
            QTest::keyClick(typing, key, Qt::ControlModifier);
            // The modulo lets the last page turn to the first: with five pages, index 4 is
            // followed by (4 + 1) % 5 = 0. The message adds 1, because users count pages from one.
            if (pages->currentIndex() != (before + 1) % pages->count())
                went << QStringLiteral("Ctrl+%1 left \"%2\" on page %3")
                            .arg(key == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("PgDown"),
                                 pages->tabText(before))
                            .arg(pages->currentIndex() + 1);
        }
        // Ctrl pressed and let go on its own, as happens at the end of a real Ctrl+Tab. A window
        // area can hold back its change until Ctrl is released, so the window in front is compared
        // only after this.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Control);
        if (area->currentSubWindow() != behind)
            went << QStringLiteral("the program window behind changed to \"%1\"")
                        .arg(area->currentSubWindow() ? area->currentSubWindow()->windowTitle() : QString());
        // Joining an empty list gives an empty string, so nothing noted means success, and the
        // initial text about the dialog not opening is replaced either way.
        fault = went.join(QStringLiteral("; "));
        dialog.reject();
    };
    // The double click is made by calling the panel's method, which is given no item. The applet
    // therefore has to be the list's current one beforehand.
    applets->setCurrentItem(settings.first());
    panel->ListView_DblClick();
    club.formScripts.clear();
    return fault;
}

// The pick list "Auswahl": Tab to "OK" and Return take the row, as Space does.
QString returnOnTheFocusedOk(SampleClub &club)
{
    fAuswahlPicker picker(club.frame);
    picker.LoadData(QStringLiteral("SELECT NAME1, VORNAME, ADR_INR FROM ADRESSEN ORDER BY NAME1"),
                    QStringLiteral("NAME1"), QStringLiteral("ADR_INR"), QStringLiteral("NAME1;Name|VORNAME;Vorname"),
                    club.root->MITGL_DBLayer());
    picker.Rebind();
    // Chooses the row without typing in the search, so that this road tests the button alone.
    picker.PreSelect(QStringLiteral("NAME1"), QStringLiteral("Wagner"));
    club.activate(picker);
    auto *ok = picker.findChild<QPushButton *>(QStringLiteral("cmdOK"));
    ok->setFocus(Qt::TabFocusReason);
    // Sent to the focused button itself. Unlike Space, Return does not press a push button by
    // nature in every setting; here it has to act on "OK" and close the picker.
    QTest::keyClick(ok, Qt::Key_Return);
    if (picker.Cancel() || picker.isVisible())
        return QStringLiteral("Return on \"OK\" took nothing");
    return picker.SelectedReturnField() == QLatin1String("Wagner")
               ? QString()
               : QStringLiteral("took \"%1\"").arg(picker.SelectedReturnField());
}

// The menu key and Shift+F10 in the address list open the menu the right mouse button opens.
QString menuKeysInTheAddressList(SampleClub &club)
{
    QWidget *list = club.openProgram(QStringLiteral("CONADR"));
    auto *grid = list ? list->findChild<platform::DataGrid *>() : nullptr;
    if (!grid || grid->RowCount() < 1)
        return QStringLiteral("the address list did not open with its rows");
    // Puts the grid on a data row first, as the menu is asked for by key and there is no mouse
    // position that would choose one.
    grid->setRow(1);
    QStringList unopened;
    for (const auto &[key, modifiers, name] : {std::tuple{Qt::Key_Menu, Qt::NoModifier, "the menu key"},
                                               std::tuple{Qt::Key_F10, Qt::ShiftModifier, "Shift+F10"}}) {
        // Set again for each key, since the menu opened by the first may have taken the focus with
        // it.
        grid->View()->setFocus();
        QTest::keyClick(grid->View(), key, modifiers);
        QMenu *opened = nullptr;
        for (QMenu *menu : list->findChildren<QMenu *>())
            if (menu->isVisible())
                opened = menu;
        // A visible menu is not enough: it has to contain the action `mnuNeuKopie`, which
        // identifies the list's own menu.
        if (!opened || !opened->findChild<QAction *>(QStringLiteral("mnuNeuKopie")))
            unopened << QString::fromLatin1(name);
        // Closed before the next key. If it stayed open, the search would find it again and the
        // second key would seem to work without having done anything.
        if (opened)
            opened->hide();
    }
    return unopened.isEmpty() ? QString() : unopened.join(QStringLiteral(", ")) + QStringLiteral(" opened no menu");
}

// Ctrl+F4 closes the program window in front, also maximised, with the cursor in the letter editor.
QString ctrlF4ClosesTheMaximisedEditor(SampleClub &club)
{
    auto *editor = qobject_cast<texts::conTEXT *>(club.openProgram(QStringLiteral("CONTEXT")));
    QMdiArea *area = club.frame->findChild<QMdiArea *>();
    // Closing may delete the subwindow, and a `QPointer` turns null when that happens. The last
    // check can therefore ask it without touching a deleted object.
    QPointer<QMdiSubWindow> window = area->currentSubWindow();
    if (!editor || !window)
        return QStringLiteral("the text program did not open");
    auto documents = std::make_shared<clsTXDOKUMENTE>();
    documents->setParent(club.root);
    const auto letter = documents->Add(pattern::StatusNew);
    letter->setART(txDokument);
    letter->setTITEL(QStringLiteral("Rundschreiben"));
    editor->setDocument(letter);
    window->showMaximized();
    // Closing a window is Ctrl+W alone where the platform's keys are Linux's, not Ctrl+F4 as on Windows.
    if (QMenu *system = window->systemMenu())
        for (QAction *entry : system->actions())
            if (entry->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)))
                entry->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W)});
    // Activated again after the window was maximised, and before the focus is put into the letter,
    // so that the focus set next is the one the key meets.
    club.activate(*club.frame);
    auto *body = editor->findChild<richtext::RichTextEdit *>();
    if (body)
        body->setFocus();
    // If no editor body is found or it does not take the focus, the key goes to the program's
    // widget.
    QWidget *typing = QApplication::focusWidget() ? QApplication::focusWidget() : editor;
    QTest::keyClick(typing, Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    // `typing` is looked at only while the window still stands. After a successful close the
    // editor may be gone with it, and its class name must not be asked for.
    return window && window->isVisible()
               ? QStringLiteral("the window stayed open; the keys went to ") + typing->metaObject()->className()
               : QString();
}

// A cash booking of a box that asks for the member's number but books no contra account: Tab stops on
// "Mitgliedsnummer" and passes the locked "Gegenkonto (FIBU)" and the other accounting fields the box does not use.
QString cashBookingTabsPastTheLockedAccount(SampleClub &club)
{
    // A box as the cash book's dialog makes it, not stored.
    const auto boxes = club.root->Kasse_Einstellungen();
    const auto box = boxes ? boxes->Add(pattern::StatusNew) : nullptr;
    if (!box)
        return QStringLiteral("no cash box");
    // These two switches decide which fields are open: the member's number is asked for, the
    // contra account is not. They are set before the box is given to the dialog, so that it finds
    // them in place.
    box->setKZMITGLIEDSNR(true);
    box->setKZGEGENKONTO(false);
    accounts::cashbook::fKassenBuchungenDetails dialog(club.frame);
    dialog.setKasse(box);
    dialog.setParentObj(box->Buchungen()->Add(pattern::StatusNew));
    club.activate(dialog);
    // Each stop named must follow directly on the one before, so a single Tab into a locked or
    // unused field is enough to fail. The last stop is a plain button, which `focusedField` names
    // by itself.
    const QString fault = tabsFrom(
        dialog, "txtEINNAHMEN",
        {"txtAUSGABEN", "txtBELEGNR", "txtBELEGDATUM", "txtBUCHUNGSTEXT", "txtMITGLIEDSNUMMER", "cmdSpeichern"});
    dialog.XX_Abbrechen();
    // The box was added to the club's shared collection, so it is taken out again. Otherwise later
    // roads would find a cash box the sample club does not have.
    boxes->Remove(box->ColIndex());
    return fault;
}

// The roads run in this order on one club, and what they store stays. The first names typed for
// "Wagner" differ between the two saving roads for that reason, and a new road should not count on
// untouched data either.
const KeyRoad keyRoads[] = {
    {"Adressen", "Ctrl+N", "a new address, after the duplicate check", newAddressWithCtrlN},
    {"Textverarbeitung", "Ctrl+S", "the letter is saved (a new one asks where)", saveLetterWithCtrlS},
    {"Mitgliederstamm", "Alt+S, Alt+C", "the record is saved, then the window closes", saveRecordWithAltS},
    {"Mitgliederstamm", "Ctrl+S", "the record is saved", saveRecordWithCtrlS},
    {"Adressen", "Ctrl+N, names, Enter", "the duplicate check over the frame, the new record in \"Anrede\"",
     newRecordOpensInTheSalutation},
    {"Mitgliederstamm", "Neuanlage, Kopie von aktueller Adresse", "the copy opens with the cursor in \"Anrede\"",
     copyOpensInTheSalutation},
    {"Adressen", "Ctrl+N, names, birth date 12051975, Enter", "the check with 12.05.1975, the new record holds it",
     birthDateWithoutDotsInTheNewRecord},
    {"Mitgliederstamm", "Kopie von aktueller Adresse, birth date 12051975, Enter",
     "the copy holds 12.05.1975, not the copied birthday", birthDateWithoutDotsInTheCopy},
    {"Mitgliederstamm, a new record", "Alt+3", "nothing: the page is closed, \"Anrede\" takes no \"3\"",
     altThreeOnTheClosedPageTypesNothing},
    {"Mitgliederstamm", "Alt+3", "the membership page, the cursor in its first field",
     altThreeGoesIntoTheMembershipPage},
    {"Mitgliederstamm", "Ctrl+A in \"Anrede\", typing", "the salutation is replaced", selectTheSalutationWithCtrlA},
    {"Neue Abteilung", "Enter in a field", "the department is saved and the dialog closes", saveNewDepartmentWithEnter},
    {"Auswahl", "Enter in the search, Enter", "the row found is taken", takeFoundRowWithReturn},
    {"Stammdaten, Beitragsschlüssel", "Down, Return", "the dues key opens", openDuesKeyWithReturn},
    {"Neuanlage - Doppelprüfung", "Tab", "from field to field, past the picker buttons", tabPassesThePickerButtons},
    {"Manuelle Buchung", "Tab", "from the date to the amounts, then the text", tabFromBookingDateToAmounts},
    {"Grundeinstellungen, Vereinsdaten", "Tab", "from the club's name to its account", tabFromClubNameToItsAccount},
    {"Grundeinstellungen, Extras", "Tab", "along each dunning level's row: days, then fee", tabAlongTheDunningRows},
    {"Adressen", "Ctrl+N, a first name", "the name stands in the first name, nothing ticked", typeAFirstNameAtOnce},
    {"Mitgliederstamm", "Alt+C, Alt+B", "the record closes, the next Alt key opens its menu",
     altKeyAfterTheRecordCloses},
    {"Adressen", "Alt+T, M", "\"Statistiken\" › \"Mitglieder\" asks which members", statisticsByTheirLetters},
    {"Druckvorschau", "Escape", "the preview closes", escapeClosesThePreview},
    {"Grundeinstellungen", "Ctrl+Tab, Ctrl+PgDown, Ctrl", "its pages turn, the program window behind stays",
     settingsPagesByCtrlTab},
    {"Auswahl", "Return on \"OK\"", "the row is taken", returnOnTheFocusedOk},
    {"Adressen", "the menu key, Shift+F10", "the list's menu opens", menuKeysInTheAddressList},
    {"Textverarbeitung, maximised", "Ctrl+F4", "the window closes", ctrlF4ClosesTheMaximisedEditor},
    {"Kassenbuchung", "Tab", "through the open fields to \"Mitgliedsnummer\", past the locked contra account",
     cashBookingTabsPastTheLockedAccount},
};

// One club serves all tests of the suite, while the handlers for forms and messages are put in
// place and taken back around each test.
class KeyboardRoads : public ::testing::Test
{
protected:
    // A frame that did not open leaves `root` null instead of failing here. `SetUp` then stops
    // each test before its body runs.
    static void SetUpTestSuite()
    {
        club = new SampleClub;
        club->frame = gallery::openSampleFrame(club->place);
        club->root = club->frame ? club->frame->Datenbank()->Application() : nullptr;
    }
    static void TearDownTestSuite()
    {
        // The order matters: the frame with its windows goes first, then the application's shared
        // state, and the struct last, because its temporary directory is removed with it.
        delete club->frame;
        kalvera::releaseAppTavoro();
        delete club;
        club = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(club->root, nullptr);
        // The handler stands in for showing the form. A form without a script returns at once
        // after being noted, so no dialog waits for a user. `club` is static, which is why the
        // lambda needs no capture.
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
        // The handlers are global to the process, so the ones found in `SetUp` go back even though
        // the club lives on for the next test.
        platform::setFormHandler(previousForms);
        platform::setMessageBoxHandler(previousMessages);
    }

    static inline SampleClub *club = nullptr;
    platform::FormHandler previousForms;
    platform::MessageBoxHandler previousMessages;
};

// All roads run even after one has failed, and their reports are joined into a single message. A
// failure early in the list may therefore be the cause of a later one, as they share the club.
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

// Every entry of every menu of the frame answers a letter of its own in its menu, and the tool bar names the key of
// a new record.
TEST_F(KeyboardRoads, EveryMenuEntryHasALetterOfItsOwnAndTheNewRecordsKeyIsNamed)
{
    QStringList faults;
    std::vector<QMenu *> menus;
    for (QAction *top : club->frame->menuBar()->actions())
        if (top->menu())
            menus.push_back(top->menu());
    // The vector grows while it is walked, as submenus are appended at its end and reached in
    // their turn. An index stays valid when the vector moves its storage, where an iterator would
    // not.
    for (size_t i = 0; i < menus.size(); ++i)
        for (QAction *entry : menus[i]->actions())
            if (entry->menu())
                menus.push_back(entry->menu());
    for (QMenu *menu : menus) {
        // New for each menu, so the same letter may be used in two different menus.
        std::map<QString, QString> owners;
        for (const QAction *entry : menu->actions()) {
            // Separators, hidden entries and entries without a text cannot be chosen by letter, so
            // they neither need one nor occupy one.
            if (entry->isSeparator() || !entry->isVisible() || entry->text().isEmpty())
                continue;
            const QString letter = QKeySequence::mnemonic(entry->text()).toString();
            // `QKeySequence::mnemonic` turns a text like "&Neu" into Alt+N and gives an empty
            // sequence if no letter is marked. `emplace` does not overwrite, so when a letter is
            // taken, `owner` still holds the entry that had it first and both can be named.
            if (letter.isEmpty())
                faults << QStringLiteral("%1: \"%2\" has no letter").arg(menu->objectName(), entry->text());
            else if (const auto [owner, added] = owners.emplace(letter, entry->text()); !added)
                faults << QStringLiteral("%1: %2 answers \"%3\" and \"%4\"")
                              .arg(menu->objectName(), letter, owner->second, entry->text());
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    const QAction *newRecord = club->frame->findChild<QAction *>(QStringLiteral("NEW"));
    // An assertion and not an expectation, as the lines below use the pointer.
    ASSERT_NE(newRecord, nullptr);
    EXPECT_EQ(newRecord->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    // The tool tip has to name the key in German, "Strg" for Ctrl, whereas the shortcut above is
    // compared as a key sequence and does not depend on the language.
    EXPECT_TRUE(newRecord->toolTip().contains(QStringLiteral("(Strg+N)"))) << newRecord->toolTip().toStdString();
}

} // namespace
