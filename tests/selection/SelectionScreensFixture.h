/*
 * Lets a test work through dialogs without a user. SetUp fills the club, creates the collection
 * under test and installs formScript, which passes a dialog to the script waiting for its type. A
 * test therefore sets editorScript and queues criterionScripts before it opens a screen. The
 * scripts built by criterion() operate the real controls and leave the texts they read in counts
 * and sentences for the test to check afterwards.
 */
#pragma once
// A small club for the selection screens: five addresses in three towns, an administrator, every question scripted,
// and helpers that drive the selection editor and the criterion dialog by their controls' names.

#include "UsersClubFixture.h"

#include "controls/basisTextbox.h"
#include "selection/bapiSEL_Feldkriterium.h"
#include "selection/fSelektion.h"
#include "selection/fSelektionFeldkriterium.h"
#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"
#include "tavoro/selection/clsSELEKTIONEN_MANUELL.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Entries of the club's field dictionary the tests use.
namespace screenfields {
// IDs in the table FELDER; fieldCaption turns them into the captions that the field combos show.
constexpr int NAME1 = 3;
constexpr int ORT = 10;
} // namespace screenfields

class SelectionScreensFixture : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        createUser(QStringLiteral("admin"), {117});
        // Berlin occurs twice and the other towns once, so a criterion on the town can tell one
        // match from two.
        const struct
        {
            int id;
            const char *name;
            const char *vorname;
            const char *ort;
        } rows[] = {{1, "Müller", "Anna", "Berlin"},
                    {2, "Meier", "Bernd", "Hamburg"},
                    {3, "Schmidt", "Clara", "Berlin"},
                    {4, "Schulz", "Dieter", "München"},
                    {5, "Koch", "Eva", "Köln"}};
        // One number serves as all three keys, and the member number is 100 more: Clara has 3 and
        // 103.
        for (const auto &r : rows)
            execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, ORT, "
                                   "KZEHEMALIG) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {r.id, r.id, r.id, 100 + r.id, QString::fromUtf8(r.name), QString::fromUtf8(r.vorname),
                     QString::fromUtf8(r.ort), false});
        selections = std::make_shared<clsSELEKTIONEN>();
        selections->setParent(application.get());
        // The editor script stays set and runs for every editor, while a criterion script is used
        // up by one dialog. A dialog with no script is left untouched.
        formScript = [this](QDialog &dialog) {
            if (auto *editor = dynamic_cast<selectionscreens::fSelektion *>(&dialog); editor && editorScript)
                editorScript(*editor);
            else if (auto *criterion = dynamic_cast<selectionscreens::fSelektionFeldkriterium *>(&dialog);
                     criterion && criterionScripts.size() > 0) {
                // Taken off the queue before it runs, so that a script which opens another
                // criterion dialog gets the next one and not itself again.
                auto script = criterionScripts.front();
                criterionScripts.pop_front();
                script(*criterion);
            }
        };
    }

    // The stored selections, read anew.
    std::shared_ptr<clsSELEKTIONEN> storedSelections()
    {
        auto stored = std::make_shared<clsSELEKTIONEN>();
        stored->setParent(application.get());
        stored->OpenCollection();
        return stored;
    }

    QString fieldCaption(int id)
    {
        return scalar(QStringLiteral("SELECT CAPTION FROM FELDER WHERE ID = ?"), {id}).toString();
    }

    template <class Control = QWidget> static Control *find(QWidget &parent, const char *name)
    {
        // ASSERT_NE cannot be used in a function that returns a value. A missing name or a wrong
        // control type is recorded as a failure and null is returned.
        auto *found = parent.findChild<Control *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static void click(QWidget &parent, const char *name) { find<QAbstractButton>(parent, name)->click(); }

    // Chooses the dictionary field by its caption in a field combo.
    void chooseField(QWidget &parent, const char *name, int field)
    {
        QComboBox *combo = find<basisTextbox>(parent, name)->comboBox();
        const int index = combo->findText(fieldCaption(field));
        // A failure ends only this helper; the script that called it carries on.
        ASSERT_GE(index, 0) << qPrintable(fieldCaption(field));
        combo->setCurrentIndex(index);
    }

    static void typeInto(QWidget &parent, const char *name, const QString &text)
    {
        QLineEdit *edit = find<basisTextbox>(parent, name)->textBox();
        // Key clicks insert at the cursor, so old text would otherwise remain beside the new.
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // A criterion dialog answered with the field, the comparison and the value, then saved.
    std::function<void(selectionscreens::fSelektionFeldkriterium &)> criterion(int field, const char *option,
                                                                               const QString &value)
    {
        // Runs after criterion() has returned, hence the copies; option is only a pointer and
        // needs a string that lives on, such as a literal.
        return [this, field, option, value](selectionscreens::fSelektionFeldkriterium &dialog) {
            chooseField(dialog, "txtFELD", field);
            click(dialog, option);
            typeInto(dialog, "txtWERT", value);
            click(dialog, "cmdAnzahl");
            // Both labels are read after the count and before saving.
            counts.push_back(find<QLabel>(dialog, "lblAnzahl")->text());
            sentences.push_back(find<QLabel>(dialog, "lblFormelDeutsch")->text());
            click(dialog, "cmdSpeichern");
        };
    }

    std::shared_ptr<clsSELEKTIONEN> selections;
    std::function<void(selectionscreens::fSelektion &)> editorScript;
    std::deque<std::function<void(selectionscreens::fSelektionFeldkriterium &)>> criterionScripts;
    // One entry per answered dialog, in the same order as sentences: the second dialog's texts are
    // at index 1 in both.
    std::vector<QString> counts;
    std::vector<QString> sentences;
};
