// What a volunteer types is what is stored: amounts typed as people write them ("1.234,56", "7.50"), a character a
// field refuses followed by more keys, a date typed short and a letter in a list whose column holds one of its
// entries, each typed key by key into the dialog the program opens, saved with its "Speichern" and read back from the
// club's database. A refused character opens no box that would take the keys typed after it: it is dropped, and the
// field says so below itself.

#include "SampleAccounting.h"
#include "SampleFrameFixture.h"
#include "UserInput.h"

#include "accounts/cashbook/bapiKASSE.h"
#include "admin/conSYSTEMSTRG.h"
#include "controls/basisTextbox.h"
#include "controls/fAuswahlPicker.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/lifecycle/StandardCharts.h"
#include "fibu/root/clsFIBUApplication.h"
#include "members/record/fPerson.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "shell/basisContainer.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDIChilds.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/members/clsADRESSEN.h"

#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One field typed into: the dialog it stands in, its name, the keys and the value its column holds afterwards.
struct TypedCase
{
    const char *dialog;
    const char *field;
    const char *keys;
    QVariant stored;
};

class TypedAsStored : public SampleFrameFixture
{
protected:
    void SetUp() override
    {
        SampleFrameFixture::SetUp();
        previousMessages = platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            messages << text;
            return int(platform::vbNo);
        });
        previousForms = platform::setFormHandler([this](QDialog &form) {
            if (formScript)
                formScript(form);
        });
    }

    void TearDown() override
    {
        platform::setMessageBoxHandler(previousMessages);
        platform::setFormHandler(previousForms);
        SampleFrameFixture::TearDown();
    }

    static QVariant stored(const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows =
            root().MITGL_DBLayer()->OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("stored"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    // The field's column in the row whose column `where` holds `key` holds what the case says.
    void expectStored(const TypedCase &c, const QString &table, const QString &where, const QString &key)
    {
        const QString column = QLatin1String(c.field).mid(3);
        QVariant value = stored(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, where), {key});
        if (c.stored.typeId() == QMetaType::QDate)
            value = value.toDate();
        EXPECT_EQ(value, c.stored) << messages.join(u'|').toStdString();
    }

    // The table of what was typed and what each field showed after it, for the reader of the test's output.
    void printShown() const
    {
        std::cout << "| dialog | field | typed | shown |\n|---|---|---|---|\n"
                  << shown.join(u'\n').toStdString() << '\n';
    }

    // The content of the program window of that registry name, opened as the side bar opens it.
    template <class Content> static Content *openProgram(const char *name)
    {
        const auto programs = root().Programme();
        fMDIChild *window = frame->MDIChilds()->Add(programs->Item(QLatin1String(name)), QString(), true);
        QApplication::processEvents();
        QWidget *content = window ? window->Container()->CurObject() : nullptr;
        if (auto *itself = qobject_cast<Content *>(content))
            return itself;
        return content ? content->findChild<Content *>() : nullptr;
    }

    // Types the keys into the field as the user does (a click into it, key by key) and leaves it with Tab; notes any
    // message that opened meanwhile, and the word the field shows below itself on a refused character.
    void typeAsAVolunteer(QWidget &dialog, const TypedCase &c)
    {
        auto *field = dialog.findChild<basisTextbox *>(QLatin1String(c.field));
        ASSERT_NE(field, nullptr) << c.field;
        // A field on a page not in front: its tab is clicked first.
        for (QWidget *above = field->parentWidget(); above; above = above->parentWidget())
            if (auto *tabs =
                    qobject_cast<QTabWidget *>(above->parentWidget() ? above->parentWidget()->parentWidget() : nullptr);
                tabs && tabs->indexOf(above) >= 0 && tabs->currentWidget() != above) {
                QTabBar *bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tabs->indexOf(above)).center());
                QApplication::processEvents();
            }
        // A list is clicked in its text, where a volunteer types, not on its arrow.
        QWidget *input = field->textBox() ? field->textBox() : field->comboBox()->lineEdit();
        // A field below what the window shows is scrolled to, as the user scrolls to it.
        for (QWidget *above = field->parentWidget(); above; above = above->parentWidget())
            if (auto *scrolled = qobject_cast<QScrollArea *>(above))
                scrolled->ensureWidgetVisible(field);
        QApplication::processEvents();
        ASSERT_TRUE(input && userinput::clickAtCentre(*input)) << c.field;
        // What the field held is replaced, as the user selects it before typing.
        if (field->textBox()) {
            QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(input, Qt::Key_Delete);
        }
        const qsizetype before = messages.size();
        bool hinted = false;
        for (const char *key = c.keys; *key; ++key) {
            QTest::keyClick(QApplication::focusWidget(), *key);
            hinted = hinted || field->refusalShown();
        }
        EXPECT_EQ(messages.size(), before)
            << c.dialog << " " << c.field << " " << c.keys << ": " << messages.mid(before).join(u'|').toStdString();
        // A letter in a number field is said below it; a letter in a list chooses its entry.
        const bool refusedOne =
            QString::fromLatin1(c.keys).contains(QRegularExpression(QStringLiteral("[a-z]"))) && field->textBox();
        EXPECT_EQ(hinted, refusedOne) << c.dialog << " " << c.field << " " << c.keys;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        shown << QStringLiteral("| %1 | %2 | %3 | %4 |")
                     .arg(QString::fromUtf8(c.dialog), QString::fromLatin1(c.field), QString::fromLatin1(c.keys),
                          field->Text());
    }

    QStringList messages;
    QStringList shown;
    std::function<void(QDialog &)> formScript;

private:
    platform::MessageBoxHandler previousMessages;
    platform::FormHandler previousForms;
};

// "Kassenbuch" › "Neu" › "Kassendetails": a new cash box for each case, its carried balance and its day typed.
TEST_F(TypedAsStored, TheCashBoxDetailsStoreTheAmountAndDayAsMeant)
{
    const TypedCase cases[] = {
        {"Kassendetails", "txtVORTRAG", "1.234,56", 1234.56},
        {"Kassendetails", "txtVORTRAG", "7.50", 7.5},
        {"Kassendetails", "txtVORTRAG", "1.234", 1234.0},
        {"Kassendetails", "txtVORTRAG", "12a3,4x5", 123.45},
        {"Kassendetails", "txtKASSENVORTRAG", "1.1.26", QDate(2026, 1, 1)},
        {"Kassendetails", "txtKASSENVORTRAG", "0x30626", QDate(2026, 6, 3)},
    };
    auto *boxes = openProgram<accounts::cashbook::bapiKASSE>("CONKASSE");
    ASSERT_NE(boxes, nullptr);
    int number = 0;
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(c.keys);
        const QString name = QStringLiteral("Kasse %1").arg(++number);
        formScript = [&](QDialog &form) {
            userinput::open(form);
            EXPECT_TRUE(userinput::typeAndLeave(*form.findChild<basisTextbox *>(QStringLiteral("txtNAME")), name));
            typeAsAVolunteer(form, c);
            EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
        };
        ASSERT_TRUE(userinput::clickButton(*boxes, "cmdNeu"));
        expectStored(c, QStringLiteral("KASSE_EINSTELLUNGEN"), QStringLiteral("NAME"), name);
    }
    printShown();
}

// "Kassenbuch" › "Übersicht" › "Neu": a cash booking for each case, its income, expense and voucher day typed, each
// found again by its text.
TEST_F(TypedAsStored, TheCashBookingsStoreTheAmountsAndDayAsMeant)
{
    const TypedCase cases[] = {
        {"Kassenbuchung", "txtEINNAHMEN", "1.234,56", 1234.56},
        {"Kassenbuchung", "txtAUSGABEN", "7.50", 7.5},
        {"Kassenbuchung", "txtEINNAHMEN", "2x0,5", 20.5},
        {"Kassenbuchung", "txtBELEGDATUM", "5.12.26", QDate(2026, 12, 5)},
    };
    auto *boxes = openProgram<accounts::cashbook::bapiKASSE>("CONKASSE");
    ASSERT_NE(boxes, nullptr);
    const QString box = QStringLiteral("Kasse Buchungen");
    formScript = [&](QDialog &form) {
        userinput::open(form);
        EXPECT_TRUE(userinput::typeAndLeave(*form.findChild<basisTextbox *>(QStringLiteral("txtNAME")), box));
        EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
    };
    ASSERT_TRUE(userinput::clickButton(*boxes, "cmdNeu"));
    ASSERT_TRUE(userinput::clickRowShowing(*boxes->Grid(), QStringLiteral("NAME"), box));
    int number = 0;
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(c.keys);
        const QString text = QStringLiteral("Fall %1").arg(++number);
        formScript = [&](QDialog &form) {
            userinput::open(form);
            if (!form.findChild<basisTextbox *>(QStringLiteral("txtBELEGDATUM"))) {
                // The day's bookings: a new one, then the list closed.
                EXPECT_TRUE(userinput::clickButton(form, "cmdNeu"));
                form.reject();
                return;
            }
            const auto field = [&form](const char *name) {
                return form.findChild<basisTextbox *>(QLatin1String(name));
            };
            if (QLatin1String(c.field) != QLatin1String("txtBELEGDATUM")) {
                typeAsAVolunteer(form, c);
                EXPECT_TRUE(userinput::typeAndLeave(*field("txtBELEGDATUM"), QStringLiteral("01.12.2026")));
            } else {
                EXPECT_TRUE(userinput::typeAndLeave(*field("txtEINNAHMEN"), QStringLiteral("10,00")));
                typeAsAVolunteer(form, c);
            }
            EXPECT_TRUE(userinput::typeAndLeave(*field("txtBELEGNR"), QString::number(number)));
            EXPECT_TRUE(userinput::typeAndLeave(*field("txtBUCHUNGSTEXT"), text));
            EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
        };
        ASSERT_TRUE(userinput::clickButton(*boxes, "cmdUebersicht"));
        expectStored(c, QStringLiteral("KASSE_BUCHUNGEN"), QStringLiteral("BUCHUNGSTEXT"), text);
    }
    printShown();
}

// "Kassendetails" links a cash box to the accounting through three pick lists, client, fiscal year and cash account:
// each names its columns in words, and the clients offered are the club's own, not the shipped standard chart (a
// sample client that each update of the program writes anew).
TEST_F(TypedAsStored, TheCashBoxsPickListsNameTheirColumnsAndOfferNoSampleClient)
{
    clsFIBUApplication *accounting = frame->Datenbank()->ApplicationFIBU();
    ASSERT_NE(sampleAccountingYear(*accounting), nullptr);
    // The standard charts the program ships, installed as a new client's take-over installs them.
    ASSERT_TRUE(fibu::installStandardCharts());
    const DBRecordsetPtr samples = accounting->FIBU_DBLayer()->OpenRecordset(
        QStringLiteral("SELECT NR, KURZNAME FROM MANDANTEN WHERE KZREADONLY = True"), {}, QStringLiteral("Test"),
        QStringLiteral("samples"));
    ASSERT_TRUE(samples && samples->RecordCount() > 0) << "the shipped standard chart is a client";
    const QString sample = samples->Value(1).toString();
    auto *boxes = openProgram<accounts::cashbook::bapiKASSE>("CONKASSE");
    ASSERT_NE(boxes, nullptr);
    // What each pick list showed: "field: caption, caption" and the names of the clients offered.
    QStringList captions;
    QStringList clients;
    formScript = [&](QDialog &form) {
        if (auto *picker = qobject_cast<fAuswahlPicker *>(&form)) {
            platform::DataGrid *grid = picker->Grid();
            QStringList shown;
            for (const platform::DataGridColumn *column : grid->ColumnsInDisplayOrder())
                if (column->Visible())
                    shown << column->Caption();
            captions << shown.join(QStringLiteral(", "));
            if (grid->Column(QStringLiteral("KURZNAME")))
                for (int row = 1; row <= grid->RowCount(); ++row)
                    clients << grid->CellText(row, QStringLiteral("KURZNAME"));
            EXPECT_TRUE(userinput::clickButton(form, "cmdAbbrechen"));
            return;
        }
        userinput::open(form);
        const auto field = [&form](const char *name) { return form.findChild<basisTextbox *>(QLatin1String(name)); };
        EXPECT_TRUE(userinput::clickAtCentre(*field("txtFIBU_MANDANTNR")->button()));
        EXPECT_TRUE(userinput::typeAndLeave(*field("txtFIBU_MANDANTNR"), QStringLiteral("3001")));
        EXPECT_TRUE(userinput::clickAtCentre(*field("txtFIBU_BUCHUNGSJAHR")->button()));
        EXPECT_TRUE(userinput::typeAndLeave(*field("txtFIBU_BUCHUNGSJAHR"), QString::number(platform::today().year())));
        EXPECT_TRUE(userinput::clickAtCentre(*field("txtFIBU_KASSENKONTO")->button()));
        EXPECT_TRUE(userinput::clickButton(form, "cmdAbbrechen"));
    };
    ASSERT_TRUE(userinput::clickButton(*boxes, "cmdNeu"));
    EXPECT_EQ(captions, QStringList({QStringLiteral("Mandant-Nr., Name"), QStringLiteral("Buchungsjahr"),
                                     QStringLiteral("Konto-Nr., Name")}));
    EXPECT_FALSE(clients.isEmpty());
    EXPECT_FALSE(clients.contains(sample)) << clients.join(u',').toStdString();
}

// "Systemsteuerung" › "Vereinseinstellungen": the third dunning fee, on its page, typed as people write amounts.
TEST_F(TypedAsStored, TheClubSettingsStoreTheDunningFeeAsMeant)
{
    const TypedCase cases[] = {
        {"Vereinseinstellungen", "txtMAHNGEBUEHR3", "7.50", 7.5},
        {"Vereinseinstellungen", "txtMAHNGEBUEHR3", "3x,2y5", 3.25},
        {"Vereinseinstellungen", "txtMAHNGEBUEHR3", "10", 10.0},
    };
    auto *panel = openProgram<conSYSTEMSTRG>("CONSYSTEMSTRG");
    ASSERT_NE(panel, nullptr);
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(c.keys);
        // The panel's list is read anew once the settings were saved.
        auto *applets = panel->findChild<QListWidget *>(QStringLiteral("ListView"));
        const QList<QListWidgetItem *> settings =
            applets->findItems(QStringLiteral("Vereinseinstellungen"), Qt::MatchExactly);
        ASSERT_FALSE(settings.isEmpty());
        formScript = [&](QDialog &form) {
            userinput::open(form);
            typeAsAVolunteer(form, c);
            EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
        };
        applets->setCurrentItem(settings.first());
        panel->ListView_DblClick();
        EXPECT_EQ(stored(QStringLiteral("SELECT MAHNGEBUEHR3 FROM EINSTELLUNGEN")), c.stored)
            << messages.join(u'|').toStdString();
    }
    printShown();
}

// "Mitgliederstamm" › "3: Mit": a letter typed into "Geschlecht" or "Arbeitsdienstpflichtig" chooses the entry it
// begins, and the column holds that entry alone; a letter that begins none changes nothing.
TEST_F(TypedAsStored, AListFieldStoresTheEntryItsLetterBegins)
{
    // The page of the record's tab of that caption, brought to the front by a click on its tab.
    const auto clickTab = [](fPerson &record, const QString &caption) {
        QTabBar *bar = record.tabs()->tabBar();
        for (int tab = 0; tab < bar->count(); ++tab)
            if (bar->tabText(tab).remove(u'&') == caption) {
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
                QApplication::processEvents();
                return record.tabs()->currentIndex() == tab;
            }
        return false;
    };
    const TypedCase cases[] = {
        {"Mitgliederstamm, 3: Mit", "txtGESCHLECHT", "W", QStringLiteral("W")},
        {"Mitgliederstamm, 3: Mit", "txtGESCHLECHT", "m", QStringLiteral("M")},
        {"Mitgliederstamm, 3: Mit", "txtGESCHLECHT", "wx", QStringLiteral("W")},
        {"Mitgliederstamm, 3: Mit", "txtARBD_JN", "j", QStringLiteral("J")},
        {"Mitgliederstamm, 3: Mit", "txtARBD_JN", "NJ", QStringLiteral("J")},
    };
    const auto addresses = root().ADRESSEN();
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.keys);
        fPerson record;
        record.setParentObj(addresses);
        record.setPos(addresses->GetPosByValue(QStringLiteral("Becker"), QStringLiteral("NAME1")));
        userinput::open(record);
        ASSERT_TRUE(userinput::clickButton(record, "cmdAendern"));
        // A member is saved with the birthday the sample lacks.
        ASSERT_TRUE(clickTab(record, QStringLiteral("2: Adr")));
        ASSERT_TRUE(userinput::typeAndLeave(*record.findChild<basisTextbox *>(QStringLiteral("txtGebTag")),
                                            QStringLiteral("24051980")));
        // And its way of paying, chosen by its letter.
        ASSERT_TRUE(clickTab(record, QStringLiteral("9: Zahl")));
        typeAsAVolunteer(record, {"Mitgliederstamm, 9: Zahl", "txtZAHLART", "r", QStringLiteral("RE")});
        ASSERT_TRUE(clickTab(record, QStringLiteral("3: Mit")));
        typeAsAVolunteer(record, c);
        ASSERT_TRUE(userinput::clickButton(record, "cmdSpeichern")) << messages.join(u'|').toStdString();
        const QString column = QLatin1String(c.field).mid(3);
        EXPECT_EQ(stored(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE NAME1 = 'Becker'").arg(column)), c.stored)
            << messages.join(u'|').toStdString();
    }
    printShown();
}

} // namespace
