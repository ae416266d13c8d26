// The seam of the modal questions: scripts answer in tests, the Qt dialogs answer on a real screen, and no test
// ever waits for a window.
#include "platform/Dialogs.h"
#include "platform/PlainText.h"

#include "PlantedPipe.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace platform;

namespace {

// Acts on the next modal window as a user would, once it is up; a window that never comes up fails the test
// instead of hanging it.
void whenModalShows(std::function<void(QWidget *)> act)
{
    // Both objects live on the heap because this function returns before any window opens: callers
    // set it up first and then make the blocking call, whose own event loop delivers the ticks.
    // The lambda named stop frees both.
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    // After acting, the window is watched until it has gone: one the act left open fails the test and is closed,
    // so that its loop ends.
    struct Acted
    {
        bool done = false;
        // QPointer turns null by itself when the window is destroyed, so a later tick can ask
        // about a window that lived on the stack of a call already returned.
        QPointer<QWidget> on;
    };
    // A lambda that isn't mutable can't change its copies, so what one tick has to tell the next
    // is kept behind a shared pointer.
    auto acted = std::make_shared<Acted>();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act, acted] {
        // The timer is still emitting its signal while this runs, hence deleteLater instead of
        // delete. The clock goes at once, so nothing may read it after stop().
        const auto stop = [timer, clock] {
            timer->stop();
            timer->deleteLater();
            delete clock;
        };
        if (acted->done) {
            // Destroyed and hidden both count as gone. When two questions follow each other, the
            // first watcher may still tick inside the second one's loop; it looks only at its own
            // window and ends without touching the new one.
            QWidget *left = acted->on.data();
            if (!left || !left->isVisible()) {
                stop();
            } else if (clock->elapsed() >= testtime::bound(5000)) {
                ADD_FAILURE() << "the modal window stayed open after the test's act";
                stop();
                if (auto *dialog = qobject_cast<QDialog *>(left))
                    dialog->reject();
            }
            return;
        }
        // Null until a modal window is up; the tick then returns and the next one looks again,
        // until the time allowed has run out.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal && clock->elapsed() < testtime::bound(5000))
            return;
        if (!modal) {
            ADD_FAILURE() << "no modal window came up";
            stop();
            return;
        }
        *acted = {true, modal};
        // Restarted so that the time allowed for closing isn't shortened by the wait for the
        // window. It runs from just before the act, so a slow act uses some of it; a window
        // already gone is no failure however long that took.
        clock->restart();
        act(modal);
    });
    timer->start(10);
}

// Every handler scripted for one test, the previous ones back afterwards.
class DialogsTest : public ::testing::Test
{
protected:
    // Scripts capture locals of the test body by reference, so none may stay installed once the
    // body has returned.
    void TearDown() override
    {
        setMessageBoxHandler(std::move(m_box));
        setInputBoxHandler(std::move(m_input));
        setMaskedInputBoxHandler(std::move(m_masked));
        setFileDialogHandler(std::move(m_file));
        setFormHandler(std::move(m_form));
    }
    void installQtHandlers()
    {
        m_box = setMessageBoxHandler(qtMessageBox);
        m_input = setInputBoxHandler(qtInputBox);
        m_masked = setMaskedInputBoxHandler(qtMaskedInputBox);
        m_file = setFileDialogHandler(qtFileDialog);
        m_form = setFormHandler(qtShowModal);
    }
    // These initialisers run while the fixture is built, before the test body: each setter takes
    // an empty handler and hands back the one it replaced. A test therefore starts with no handler
    // and adds what it needs.
    MessageBoxHandler m_box = setMessageBoxHandler(nullptr);
    InputBoxHandler m_input = setInputBoxHandler(nullptr);
    MaskedInputBoxHandler m_masked = setMaskedInputBoxHandler(nullptr);
    FileDialogHandler m_file = setFileDialogHandler(nullptr);
    FormHandler m_form = setFormHandler(nullptr);
};

// Looks for two things: a visible QDialog, modal or not, and an active modal window of any class.
// Hidden dialogs are among the top-level widgets too, hence the test for visibility.
bool anyQuestionWindowVisible()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && qobject_cast<QDialog *>(widget))
            return true;
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace

TEST_F(DialogsTest, WithoutHandlerNothingIsShownAndTheSafeAnswerComes)
{
    // Offscreen the program's start installs no Qt dialogs, and asking again changes nothing.
    installQtDialogs();
    // Without a handler the input box answers with its default text, here "42". The file questions
    // below answer with an empty string, which is also what a cancelled dialog gives.
    EXPECT_EQ(InputBox(QStringLiteral("Wert?"), QStringLiteral("Frage"), QStringLiteral("42")), QStringLiteral("42"));
    EXPECT_EQ(GetOpenFileName(QStringLiteral("Öffnen"), QStringLiteral("/tmp"), QStringLiteral("Alle (*.*)|*.*")),
              QString());
    EXPECT_EQ(GetSaveFileName(QStringLiteral("Speichern")), QString());
    EXPECT_EQ(GetFolderName(QStringLiteral("Ordner")), QString());
    // For this style Yes is also the button the Qt box preselects, as the table of the message box
    // test shows.
    EXPECT_EQ(MsgBox(QStringLiteral("Löschen?"), vbYesNo | vbQuestion), vbYes);

    QDialog form;
    bool shown = false;
    // A dialog ended by accept, reject or done emits finished, so this also notices a form that
    // was opened and closed again before isVisible() is asked.
    QObject::connect(&form, &QDialog::finished, [&] { shown = true; });
    EXPECT_EQ(ShowModal(form), QDialog::Rejected);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(DialogsTest, ScriptsGetTheQuestionAndGiveTheAnswer)
{
    // Prompt, title and default text go into one list, so the comparison below checks their order
    // as well as their content.
    QStringList asked;
    setInputBoxHandler([&](const QString &prompt, const QString &title, const QString &defaultText) {
        asked << prompt << title << defaultText;
        return QStringLiteral("Antwort");
    });
    EXPECT_EQ(InputBox(QStringLiteral("Name?"), QStringLiteral("Eingabe"), QStringLiteral("vorher")),
              QStringLiteral("Antwort"));
    EXPECT_EQ(asked, (QStringList{"Name?", "Eingabe", "vorher"}));

    struct Case
    {
        // The folder question takes one argument fewer than the other two; wrapped in a function
        // without arguments, all three fit one table.
        std::function<QString()> ask;
        FileDialogKind kind;
        QString filter;
    };
    const QString filter = QStringLiteral("Textdatei (*.txt)|*.txt");
    const std::vector<Case> cases = {
        {[&] { return GetOpenFileName("T", "/start", filter); }, FileDialogKind::Open, filter},
        {[&] { return GetSaveFileName("T", "/start", filter); }, FileDialogKind::Save, filter},
        {[&] { return GetFolderName("T", "/start"); }, FileDialogKind::Folder, QString()},
    };
    for (const Case &c : cases) {
        // These live for one round and the handler refers to them, which holds because each round
        // installs a new handler before it asks.
        FileDialogKind seenKind{};
        QStringList seen;
        setFileDialogHandler([&](FileDialogKind kind, const QString &title, const QString &start, const QString &f) {
            seenKind = kind;
            seen = {title, start, f};
            return QStringLiteral("/start/gewählt");
        });
        // The path has to come back exactly as the script gave it, umlaut included. For the folder
        // question the script receives an empty filter, as that function has none to pass on.
        EXPECT_EQ(c.ask(), QStringLiteral("/start/gewählt"));
        EXPECT_EQ(seenKind, c.kind);
        EXPECT_EQ(seen, (QStringList{"T", "/start", c.filter}));
    }
}

TEST_F(DialogsTest, AScriptedFormAnswersWithItsResultAndIsHiddenAfterwards)
{
    QDialog form;
    auto *ok = new QPushButton(QStringLiteral("OK"), &form);
    QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);

    // A form's script returns nothing; the answer travels in the dialog's own result. The click is
    // handled before click() returns, so accept() has already set the result and hidden the form
    // when the script ends.
    setFormHandler([&](QDialog &shown) {
        EXPECT_EQ(&shown, &form);
        EXPECT_EQ(shown.result(), QDialog::Rejected);
        shown.show();
        ok->click();
    });
    // Stands for a choice left over from an earlier showing. The result must be Rejected again
    // before the script runs, which the script checks; otherwise a form nobody answered would
    // count as accepted.
    form.setResult(QDialog::Accepted);
    EXPECT_EQ(ShowModal(form), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());

    // A script that does nothing is a form closed without a choice, also after an accepted one.
    setFormHandler([](QDialog &) {});
    EXPECT_EQ(ShowModal(form), QDialog::Rejected);
    // A code other than Accepted (1) and Rejected (0) must pass through unchanged, for forms with
    // more than two ways out.
    setFormHandler([](QDialog &shown) { shown.done(7); });
    EXPECT_EQ(ShowModal(form), 7);
}

TEST_F(DialogsTest, AScriptReplacesTheQtDialogsWithoutShowingThem)
{
    installQtHandlers();
    // A watchdog closes any window that would come up, so that a fault fails the test instead of hanging it.
    bool windowCameUp = false;
    // Its ticks need an event loop: that of a modal window which came up by mistake, or the
    // processEvents() near the end of the test.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            windowCameUp = true;
            modal->close();
        }
    });
    watchdog.start(20);

    // Each setter returns the handler it replaces, here the Qt one put in by installQtHandlers().
    // The five returned values are kept to prove below that Qt dialogs really were installed
    // before the scripts.
    const MessageBoxHandler qtBox = setMessageBoxHandler([](const QString &, int, const QString &) {
        EXPECT_FALSE(anyQuestionWindowVisible());
        // The enumerator is converted so that the lambda returns an int.
        return int(vbNo);
    });
    const InputBoxHandler qtInput = setInputBoxHandler([](const QString &, const QString &, const QString &) {
        EXPECT_FALSE(anyQuestionWindowVisible());
        return QStringLiteral("skript");
    });
    const MaskedInputBoxHandler qtMasked = setMaskedInputBoxHandler([](const QString &, const QString &) {
        EXPECT_FALSE(anyQuestionWindowVisible());
        return QStringLiteral("geheim");
    });
    // This script and the form's don't look for windows themselves; for those two the watchdog
    // alone does.
    const FileDialogHandler qtFile = setFileDialogHandler(
        [](FileDialogKind, const QString &, const QString &, const QString &) { return QStringLiteral("/x.txt"); });
    const FormHandler qtForm = setFormHandler([](QDialog &form) { form.accept(); });
    // The replaced handlers were the Qt dialogs: the script stands in their place, not beside them.
    EXPECT_TRUE(qtBox && qtInput && qtMasked && qtFile && qtForm);

    // No is the telling answer here: without any handler a Yes/No question is answered with Yes,
    // so vbNo can only have come from the script.
    EXPECT_EQ(MsgBox(QStringLiteral("Frage?"), vbYesNo), vbNo);
    EXPECT_EQ(InputBox(QStringLiteral("Wert?")), QStringLiteral("skript"));
    EXPECT_EQ(MaskedInputBox(QStringLiteral("Kennwort?")), QStringLiteral("geheim"));
    EXPECT_EQ(GetOpenFileName(QStringLiteral("Öffnen")), QStringLiteral("/x.txt"));
    QDialog form;
    EXPECT_EQ(ShowModal(form), QDialog::Accepted);
    // Lets a watchdog tick that is due run before the flag is read.
    QApplication::processEvents();
    EXPECT_FALSE(windowCameUp);
}

TEST_F(DialogsTest, TheQtMessageBoxShowsTheStyleAndReturnsThePressedButton)
{
    // One row is one question: the style asked for, the button to press, the answer expected for
    // it, and the button and icon the box must show. In the row with vbYesNoCancel and
    // vbExclamation, Cancel is pressed and vbCancel expected, while Yes, the first button, is the
    // preselected one; so the answer must follow the click and not the default.
    struct Case
    {
        int style;
        QMessageBox::StandardButton press;
        int answer;
        QMessageBox::StandardButton preselected;
        QMessageBox::Icon icon;
    };
    const std::vector<Case> cases = {
        {vbOKOnly | vbInformation, QMessageBox::Ok, vbOK, QMessageBox::Ok, QMessageBox::Information},
        {vbYesNo | vbQuestion, QMessageBox::Yes, vbYes, QMessageBox::Yes, QMessageBox::Question},
        {vbYesNo | vbQuestion | vbDefaultButton2, QMessageBox::No, vbNo, QMessageBox::No, QMessageBox::Question},
        {vbYesNoCancel | vbExclamation, QMessageBox::Cancel, vbCancel, QMessageBox::Yes, QMessageBox::Warning},
        {vbOKCancel | vbCritical, QMessageBox::Cancel, vbCancel, QMessageBox::Ok, QMessageBox::Critical},
    };
    for (const Case &c : cases) {
        // Read while the box is open and compared after the call, when the box is closed. The
        // initial NoIcon and NoButton match no row, so an act that never ran can't pass.
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButton preselected = QMessageBox::NoButton;
        whenModalShows([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            // ASSERT_NE leaves only this lambda, not the test. The window then stays open until
            // the watch in whenModalShows rejects it, which ends the blocking call.
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            icon = box->icon();
            preselected = box->standardButton(box->defaultButton());
            box->button(c.press)->click();
        });
        EXPECT_EQ(qtMessageBox(QStringLiteral("Text"), c.style, QStringLiteral("Hinweis")), c.answer) << c.style;
        EXPECT_EQ(title, QStringLiteral("Hinweis"));
        EXPECT_EQ(icon, c.icon) << c.style;
        EXPECT_EQ(preselected, c.preselected) << c.style;
    }
}

// A question names what it asks about, a member's name for one; a name that looks like HTML ("Max <img src=…>") is
// shown as it stands in the message box and in the input box, never laid out as HTML with its picture: the picture's
// path is a named pipe, which would hold the program for ever, and which is released after a short wait so that the
// test ends and tells.
TEST_F(DialogsTest, AQuestionThatLooksLikeHtmlIsShownAsItStands)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bild.png"));
    // Made before the first question and asked about after the second, so one pipe covers both
    // boxes.
    const testfiles::PlantedPipe pipe(path, std::chrono::milliseconds(100));
    ASSERT_TRUE(pipe.made());
    const QString text = QStringLiteral("Möchten Sie Max <img src=\"%1\"> Becker löschen?").arg(path);
    // Looks for a label whose text is the whole question, tags included, and checks that it is set
    // to plain text. Finding none is a failure too, as the check of the format would then not have
    // run.
    const auto shownPlain = [&](QWidget *modal) {
        bool found = false;
        for (const QLabel *label : modal->findChildren<QLabel *>())
            // A message's text comes broken into lines.
            if (QString(label->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')) == text) {
                found = true;
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
            }
        EXPECT_TRUE(found) << "the question as it stands";
        // Paints the window now, while it is still open; a picture in the text would be loaded at
        // this point at the latest.
        modal->grab();
    };
    whenModalShows([&](QWidget *modal) {
        shownPlain(modal);
        qobject_cast<QMessageBox *>(modal)->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(qtMessageBox(text, vbYesNo | vbQuestion, QStringLiteral("Frage")), vbNo);
    whenModalShows([&](QWidget *modal) {
        shownPlain(modal);
        qobject_cast<QDialog *>(modal)->reject();
    });
    // The box is rejected, so the empty result says nothing about the text shown; that was checked
    // by shownPlain inside the act.
    EXPECT_EQ(qtInputBox(text, QStringLiteral("Eingabe"), QString()), QString());
    EXPECT_FALSE(pipe.heldTheProgram());
}

// How much ink an image shows: the darkness of its pixels added up.
qint64 inkOf(const QImage &image)
{
    // A black pixel adds 255 and a white one 0, so ten black pixels make 2550. A tinted background
    // counts as well, which is why callers compare two images and use the difference.
    qint64 ink = 0;
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            ink += 255 - qGray(grey.pixel(x, y));
    return ink;
}

// The ink the dots (or accent) of a capital take: "Übung" less "Ubung", drawn in the font with room all round.
qint64 accentInk(const QFont &font, QChar accented, QChar plain)
{
    // Draws both words at the same place. The letters "bung" and the body of the capital are in
    // both, so the subtraction leaves the ink of the accent.
    const auto drawn = [&font](const QString &text) {
        QImage image(400, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The y of 80 is the baseline: 80 pixels above it and 40 below, so that the accent isn't
        // cut in the very drawing that serves as the measure.
        painter.drawText(20, 80, text);
        // Drawing must be finished before the pixels are read.
        painter.end();
        return inkOf(image);
    };
    return drawn(accented + QStringLiteral("bung")) - drawn(plain + QStringLiteral("bung"));
}

// "Übereinstimmung" at the top of a message, of the input box's prompt and of a label shows the dots of its "Ü"
// whole: what the label shows of them is as much as the font draws, in the fonts and sizes of the program's windows.
TEST_F(DialogsTest, ACapitalUmlautAtTheTopOfAMessageOrLabelIsShownWhole)
{
    // The first letter is missing on purpose: the loop puts "Ü" or "U" in front, giving two
    // messages that differ in nothing but the dots.
    const QString words =
        QStringLiteral("bereinstimmung gefunden werden. Soll mit der Suche von vorne begonnen werden?");
    struct Shown
    {
        QImage image;
        QFont font;
    };
    // Takes the picture and the font together, since the window is gone when they are compared and
    // the expected ink has to be worked out in the label's own font.
    const auto shown = [](QWidget *window, const QString &labelText) {
        for (QLabel *label : window->findChildren<QLabel *>())
            if (QString(label->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')) == labelText)
                return Shown{label->grab().toImage(), label->font()};
        ADD_FAILURE() << "no label shows " << labelText.toStdString();
        // An empty result keeps the test running to its end; the failure has been recorded by
        // then.
        return Shown{};
    };
    std::map<QChar, Shown> inBox;
    std::map<QChar, Shown> inPrompt;
    for (const QChar first : {QChar(u'Ü'), QChar(u'U')}) {
        const QString text = first + words;
        whenModalShows([&](QWidget *modal) {
            inBox[first] = shown(modal, text);
            qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Ok)->click();
        });
        qtMessageBox(text, vbOKOnly | vbInformation, QStringLiteral("Hinweis"));
        whenModalShows([&](QWidget *modal) {
            inPrompt[first] = shown(modal, text);
            qobject_cast<QDialog *>(modal)->reject();
        });
        qtInputBox(text, QStringLiteral("Eingabe"), QString());
    }
    for (auto &[where, seen] : {std::pair{"the message box", inBox}, std::pair{"the input box", inPrompt}}) {
        const qint64 dots = accentInk(seen.at(u'Ü').font, u'Ü', u'U');
        // With a font that draws no dots the comparison below would ask for no ink at all and hold
        // even for a cut label, so the measure itself is checked first.
        ASSERT_GT(dots, 0);
        // One tenth may be missing, as the label and the reference are drawn at different places:
        // for dots of 2000 the label must show at least 1800. The product comes first because 9 /
        // 10 alone is 0 in whole numbers.
        EXPECT_GE(inkOf(seen.at(u'Ü').image) - inkOf(seen.at(u'U').image), dots * 9 / 10) << where;
    }
    // Seven sizes with three letters each, 21 pairs. Whether a top edge is cut can depend on how a
    // size is rounded to pixels, hence the fractions.
    for (const qreal points : {7.5, 8.0, 8.25, 9.0, 10.0, 11.0, 12.0})
        for (const auto &[accented, plain] : {std::pair{u'Ä', u'A'}, std::pair{u'Ö', u'O'}, std::pair{u'Ü', u'U'}}) {
            std::map<QChar, qint64> ink;
            // Declared outside the inner loop because the expected ink below is computed in the
            // same font, with the size set there.
            QFont font;
            for (const QChar first : {QChar(accented), QChar(plain)}) {
                PlainLabel label(first + QStringLiteral("bung"));
                font = label.font();
                font.setPointSizeF(points);
                label.setFont(font);
                // No layout holds this label, so it gets the size it asks for itself. If that hint
                // were too low for the dots, they would be missing from the grabbed picture.
                label.resize(label.sizeHint());
                ink[first] = inkOf(label.grab().toImage());
            }
            EXPECT_GE(ink[accented] - ink[plain], accentInk(font, accented, plain) * 9 / 10)
                << points << " " << QString(QChar(accented)).toStdString();
        }
}

TEST_F(DialogsTest, TheQtInputBoxGivesTheTextOrNothingOnCancel)
{
    whenModalShows([](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        // The default text must already stand in the field; it is then replaced, so that "neu" as
        // the result can only come from what was entered.
        EXPECT_EQ(dialog->textValue(), QStringLiteral("vorher"));
        dialog->setTextValue(QStringLiteral("neu"));
        dialog->accept();
    });
    EXPECT_EQ(qtInputBox(QStringLiteral("Name?"), QStringLiteral("Eingabe"), QStringLiteral("vorher")),
              QStringLiteral("neu"));

    whenModalShows([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    // Cancel gives an empty string and not the default "vorher", unlike a question asked with no
    // handler installed, which returns the default.
    EXPECT_EQ(qtInputBox(QStringLiteral("Name?"), QStringLiteral("Eingabe"), QStringLiteral("vorher")), QString());
}

TEST_F(DialogsTest, AMaskedQuestionGoesOnlyToItsOwnScriptAndWithoutOneCountsAsCancelled)
{
    // Counts calls of the ordinary input box. It must stay 0, with and without a masked script: a
    // password question must never fall back to the box that shows what is typed.
    int visibleAsked = 0;
    setInputBoxHandler([&](const QString &, const QString &, const QString &) {
        ++visibleAsked;
        return QStringLiteral("sichtbar");
    });
    EXPECT_EQ(MaskedInputBox(QStringLiteral("Kennwort?"), QStringLiteral("Anmeldung")), QString());
    EXPECT_EQ(visibleAsked, 0);

    QStringList asked;
    // The masked question passes a prompt and a title and has no default text to hand over.
    setMaskedInputBoxHandler([&](const QString &prompt, const QString &title) {
        asked << prompt << title;
        return QStringLiteral("geheim");
    });
    EXPECT_EQ(MaskedInputBox(QStringLiteral("Kennwort?"), QStringLiteral("Anmeldung")), QStringLiteral("geheim"));
    EXPECT_EQ(asked, (QStringList{"Kennwort?", "Anmeldung"}));
    EXPECT_EQ(visibleAsked, 0);
}

TEST_F(DialogsTest, TheQtMaskedInputBoxShowsBulletsAndGivesTheTextOrNothingOnCancel)
{
    // Both start as Normal, so the checks for Password fail if the act never reached them.
    QLineEdit::EchoMode dialogEcho = QLineEdit::Normal;
    QLineEdit::EchoMode fieldEcho = QLineEdit::Normal;
    QString shownTitle;
    whenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialogEcho = dialog->textEchoMode();
        // The dialog's setting and the mode of the line edit inside it are read separately, since
        // the line edit is what the user sees.
        auto *field = dialog->findChild<QLineEdit *>();
        ASSERT_NE(field, nullptr);
        fieldEcho = field->echoMode();
        shownTitle = dialog->windowTitle();
        EXPECT_TRUE(dialog->textValue().isEmpty());
        dialog->setTextValue(QStringLiteral("geheim"));
        dialog->accept();
    });
    EXPECT_EQ(qtMaskedInputBox(QStringLiteral("Kennwort?"), QStringLiteral("Anmeldung")), QStringLiteral("geheim"));
    EXPECT_EQ(dialogEcho, QLineEdit::Password);
    EXPECT_EQ(fieldEcho, QLineEdit::Password);
    EXPECT_EQ(shownTitle, QStringLiteral("Anmeldung"));

    whenModalShows([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    EXPECT_EQ(qtMaskedInputBox(QStringLiteral("Kennwort?"), QStringLiteral("Anmeldung")), QString());
}

TEST_F(DialogsTest, TheQtFileDialogGivesThePathOrNothingOnCancel)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Only a name: the file is never created, so saving there raises no question about
    // overwriting.
    const QString target = folder.filePath(QStringLiteral("export.txt"));
    whenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The filter was passed as "Textdatei (*.txt)|*.txt"; the dialog must list it once,
        // without the bar and the repeated pattern.
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Textdatei (*.txt)"}));
        dialog->selectFile(target);
        // As the user types it: selectFile leaves the name field alone once it has the focus.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(QFileInfo(target).fileName());
        // accept() is protected in QFileDialog but public in QDialog, so the call goes through the
        // base class and, being virtual, still runs the file dialog's version.
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog's own accept() checks the name, as OK does
    });
    EXPECT_EQ(qtFileDialog(FileDialogKind::Save, QStringLiteral("Speichern"), folder.path(),
                           QStringLiteral("Textdatei (*.txt)|*.txt")),
              target);

    whenModalShows([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    EXPECT_EQ(qtFileDialog(FileDialogKind::Folder, QStringLiteral("Ordner"), folder.path(), QString()), QString());
}

// The file list shows when a file was changed in German, whatever the machine's locale says (the tests run under
// "C", whose dates read "16 Dec 2026").
TEST_F(DialogsTest, TheQtFileDialogShowsTimesOfChangeInGerman)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Written and closed in a block of its own before the time is set, because writing afterwards
    // would change that time again.
    const QString file = folder.filePath(QStringLiteral("Mitglieder.csv"));
    {
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write("Nr;Name\r\n");
    }
    // Given in local time, as the list shows it, so the expected text doesn't depend on the time
    // zone of the machine.
    const QDateTime changed(QDate(2026, 12, 16), QTime(21, 41));
    {
        QFile stamped(file);
        ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
        ASSERT_TRUE(stamped.setFileTime(changed, QFileDevice::FileModificationTime));
    }
    QString shown;
    whenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        // The German times come from a proxy model laid over Qt's file model; null would mean that
        // the list shows the file model directly.
        QAbstractItemModel *files = dialog->proxyModel();
        ASSERT_NE(files, nullptr) << "the dialog lists the files of Qt's model as it is";
        // The model reads the folder in the background.
        QElapsedTimer waited;
        waited.start();
        // The act itself has to process events here, or the rows read in the background would
        // never reach the model. If the time runs out, the text stays empty and the comparison at
        // the end fails.
        while (shown.isEmpty() && waited.elapsed() < testtime::bound(5000)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            // Asked for again on each turn, since the index of the folder shown may change while
            // the model loads.
            const QModelIndex root = dialog->findChild<QAbstractItemView *>(QStringLiteral("treeView"))->rootIndex();
            // Column 0 holds the file name and column 3 the time of change, which is read as the
            // text the list displays.
            for (int row = 0; row < files->rowCount(root); ++row)
                if (files->index(row, 0, root).data().toString() == QLatin1String("Mitglieder.csv"))
                    shown = files->index(row, 3, root).data().toString();
        }
        // Reached whether or not the row was found, so the dialog closes in both cases.
        qobject_cast<QDialog *>(modal)->reject();
    });
    qtFileDialog(FileDialogKind::Open, QStringLiteral("Öffnen"), folder.path(), QString());
    // Day, month and year have two digits each and the hours run to 24: 21:41 on 16 December 2026.
    EXPECT_EQ(shown, QStringLiteral("16.12.26 21:41"));
}

TEST(DialogsFilter, TheSystemsFilterBecomesQtsFilter)
{
    // The system's form alternates a label and its patterns, divided by bars; Qt wants one entry
    // for each label, joined by ";;". A label that names its patterns in brackets is kept and the
    // part after it dropped; "Textdateien|*.txt;*.csv" has none, so they are added with a space
    // for the semicolon. Text without a bar passes unchanged, and a bar at the end adds no empty
    // entry.
    const std::vector<std::pair<QString, QString>> cases = {
        {"", ""},
        {"Bilder (*.png *.jpg)", "Bilder (*.png *.jpg)"},
        {"Textdatei (*.txt)|*.txt", "Textdatei (*.txt)"},
        {"Word-Dokument (*.doc)|*.doc|Textdatei (*.txt)|*.txt", "Word-Dokument (*.doc);;Textdatei (*.txt)"},
        {"Textdateien|*.txt;*.csv", "Textdateien (*.txt *.csv)"},
        {"Alle Dateien (*.*)|*.*|", "Alle Dateien (*.*)"},
    };
    for (const auto &[system, qt] : cases)
        EXPECT_EQ(qtFileFilter(system), qt) << system.toStdString();
}
