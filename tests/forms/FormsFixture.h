/*
 * Generates the item's column enum, property names, layout and accessors from one column macro,
 * while SetUp spells the same columns out again to create the table and inserts the row with ID 1.
 * A test takes that row's item, hands it to a page's binder or to the dialog, edits controls found
 * by object name and then looks at the item, or at the table itself. Controls and properties are
 * tied together by name strings, so object names, binding table and column names have to agree.
 * The item is one shared object, so a change made in one step of a test is still there in the
 * next.
 */
#pragma once
// A table of the tests' own with a column of every kind a form shows, its item (one of whose rules reads the
// database), a page that binds a control of
// every kind to it on two tab pages, and an edit dialog around that page. The club, its administrator and the
// scripted questions come from the users' fixture.

#include "UsersClubFixture.h"

#include "controls/basisCheckbox.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "dblayer/TableDefs.h"
#include "forms/Binder.h"
#include "forms/EditDialog.h"
#include "pattern/CollectionBase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Each use passes another macro as X and so turns the same rows into enumerators, properties,
// layout entries or accessors. A column added here also needs a line in the table definition in
// SetUp, which is written by hand.
#define FORMTEST_COLUMNS(X)                                                                                            \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(ANZAHL, "ANZAHL", Int32, Std)                                                                                    \
    X(STUFE, "STUFE", Int16, Std)                                                                                      \
    X(BETRAG, "BETRAG", Double, Std)                                                                                   \
    X(DATUM, "DATUM", Date, Std)                                                                                       \
    X(KZAKTIV, "KZAKTIV", Bool, Std)                                                                                   \
    X(VORLAGE, "VORLAGE", Int32, Std)                                                                                  \
    X(ART, "ART", Text, Std)                                                                                           \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)

class clsFORMTESTItem : public pattern::ItemBase
{
public:
    enum Column { FORMTEST_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    // The members stand in the constexpr binding table of the page, so they must be constant
    // expressions. A misspelt member does not compile, whereas a misspelt string in a
    // pattern::Property is noticed only at run time.
    struct Prop
    {
        FORMTEST_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    // The layout is a function-local static: built on the first call, and from then on the same
    // object for every item, so the reference handed to ItemBase stays valid.
    static const pattern::TableLayout &tableLayout()
    {
        static const pattern::TableLayout layout = pattern::makeLayout("FORMTEST", "clsFORMTEST", "clsFORMTESTItem",
                                                                       {FORMTEST_COLUMNS(PATTERN_COLUMN_LAYOUT)});
        return layout;
    }
    clsFORMTESTItem() : ItemBase(tableLayout()) {}
    FORMTEST_COLUMNS(PATTERN_COLUMN_ACCESSORS)

protected:
    // No rule returns early, so one call can collect several messages: an empty name together with
    // an ANZAHL of 1000 gives two. The second string of a message is the property's name, the kind
    // of key Binder::goToField takes to find the field.
    void validateRules(ValCollection &messages) const override
    {
        if (NAME().isEmpty())
            messages.append({QStringLiteral("Bitte geben Sie einen Namen ein."), QStringLiteral("NAME"), vartMussfeld});
        // 999 is still accepted and 1000 is the first number refused; there is no lower limit, so
        // negative numbers pass this rule.
        if (ANZAHL() > 999)
            messages.append({QStringLiteral("Die Anzahl ist zu groß."), QStringLiteral("ANZAHL"), vartFalscheingabe});
        // A rule that reads the database, as the chart's rules read the year's file.
        if (VORLAGE() > 0 && !templateThere())
            messages.append(
                {QStringLiteral("Die Vorlage gibt es nicht mehr."), QStringLiteral("VORLAGE"), vartFalscheingabe});
    }

private:
    // The key counts as there only if a layer exists, the recordset opened and it holds a row;
    // without a layer the answer is false and the rule reports the template as gone. The caller
    // asks only for keys above 0, so 0 and the -99 of the entry "<keine>" cost no query.
    bool templateThere() const
    {
        clsDbLayer *layer = context().DBLayer();
        const DBRecordsetPtr rows =
            layer ? layer->OpenRecordset(QStringLiteral("SELECT ID FROM TXDOKUMENTE WHERE ID = ?"), {VORLAGE()},
                                         QStringLiteral("clsFORMTESTItem"), QStringLiteral("Validate"))
                  : nullptr;
        return rows && rows->RecordCount() > 0;
    }
};

class clsFORMTEST : public pattern::Collection<clsFORMTESTItem>
{
};

// One control of every kind on two tab pages: "Allgemein" and "Notizen".
class bapiFORMTEST : public QWidget
{
public:
    // The binder is constructed before any control exists. It gets its table only in the last
    // statement, when every control the table names has been created and given its object name, so
    // a new control belongs above that call.
    explicit bapiFORMTEST(QWidget *parent = nullptr) : QWidget(parent), binder(*this, QStringLiteral("bapiFORMTEST"))
    {
        setObjectName(QStringLiteral("bapiFORMTEST"));
        tabs = new QTabWidget(this);
        auto *general = new QWidget(tabs);
        auto *notes = new QWidget(tabs);
        tabs->addTab(general, QStringLiteral("Allgemein"));
        tabs->addTab(notes, QStringLiteral("Notizen"));
        auto *layout = new QVBoxLayout(general);
        struct Textbox
        {
            const char *name;
            const char *caption;
            int format;
        };
        // The captions are not just decoration: the binder quotes them in its messages, as in
        // "Feld \"Datum\"", and tests compare those texts in full. They are decoded as UTF-8
        // because of the umlaut in "geändert"; the object names are plain ASCII.
        const Textbox textboxes[] = {
            {"txtNAME", "Name", controls::fmtText},      {"txtANZAHL", "Anzahl", controls::fmtInteger},
            {"txtSTUFE", "Stufe", controls::fmtInteger}, {"txtBETRAG", "Betrag", controls::fmtAmount},
            {"txtDATUM", "Datum", controls::fmtDate},    {"txtLUSER", "Zuletzt geändert von", controls::fmtText}};
        for (const Textbox &entry : textboxes) {
            auto *box = new basisTextbox(general);
            box->setObjectName(QLatin1String(entry.name));
            box->setCaption(QString::fromUtf8(entry.caption));
            box->setInputFormat(entry.format);
            layout->addWidget(box);
        }
        auto *templates = new basisTextbox(general);
        templates->setObjectName(QStringLiteral("txtVORLAGE"));
        // With type 1 the field is used through its combo box. The entry shown is TITEL and the
        // key behind it is ID, so choosing "Rechnung" puts 5 into VORLAGE, not the title.
        templates->setTyp(1);
        templates->setAuswahlSQL(QStringLiteral("SELECT TITEL, ID FROM TXDOKUMENTE WHERE ART=2 ORDER BY TITEL ASC"));
        templates->setAuswahlReturnField(QStringLiteral("TITEL"));
        templates->setAuswahlReturnKeyField(QStringLiteral("ID"));
        layout->addWidget(templates);
        auto *active = new basisCheckbox(general);
        active->setObjectName(QStringLiteral("chkKZAKTIV"));
        layout->addWidget(active);
        // A button group is exclusive by default, so checking one option unchecks the others.
        auto *group = new QButtonGroup(this);
        // The buttons deliberately do not stand in the order of their codes: what a button means
        // comes from .option in its binding, not from its position. optART0 is second on the page
        // and still stands for 0.
        for (const char *name : {"optART1", "optART0", "optART2"}) {
            auto *option = new QRadioButton(general);
            option->setObjectName(QLatin1String(name));
            group->addButton(option);
            layout->addWidget(option);
        }
        auto *note = new basisMultiline(notes);
        note->setObjectName(QStringLiteral("txtNOTIZ"));
        (new QVBoxLayout(notes))->addWidget(note);
        (new QVBoxLayout(this))->addWidget(tabs);
        binder.bind(bindings);
    }

    // The table as a screen declares it.
    static constexpr forms::Binding bindings[] = {
        {.control = "txtNAME", .property = clsFORMTESTItem::Prop::NAME, .flags = forms::Required},
        {.control = "txtANZAHL", .property = clsFORMTESTItem::Prop::ANZAHL, .format = forms::Format::Integer},
        {.control = "txtSTUFE",
         .property = clsFORMTESTItem::Prop::STUFE,
         .format = forms::Format::Integer,
         .flags = forms::ZeroIsEmpty},
        {.control = "txtBETRAG", .property = clsFORMTESTItem::Prop::BETRAG, .format = forms::Format::Amount},
        {.control = "txtDATUM", .property = clsFORMTESTItem::Prop::DATUM, .format = forms::Format::Date},
        {.control = "chkKZAKTIV", .property = clsFORMTESTItem::Prop::KZAKTIV, .format = forms::Format::Bool},
        {.control = "txtVORLAGE", .property = clsFORMTESTItem::Prop::VORLAGE, .format = forms::Format::Key},
        {.control = "optART1",
         .property = clsFORMTESTItem::Prop::ART,
         .format = forms::Format::Option,
         .flags = forms::NotInDirtyTest,
         .option = 1},
        {.control = "optART0",
         .property = clsFORMTESTItem::Prop::ART,
         .format = forms::Format::Option,
         .flags = forms::NotInDirtyTest,
         .option = 0},
        {.control = "optART2",
         .property = clsFORMTESTItem::Prop::ART,
         .format = forms::Format::Option,
         .flags = forms::NotInDirtyTest,
         .option = 2},
        {.control = "txtNOTIZ", .property = clsFORMTESTItem::Prop::NOTIZ},
        {.control = "txtLUSER", .property = clsFORMTESTItem::Prop::LUSER, .flags = forms::ReadOnly},
    };

    // Index 0 is "Allgemein" and 1 is "Notizen"; tests set and read the index to see whether the
    // binder changes the page. The widget belongs to its Qt parent.
    QTabWidget *tabs;
    // As a member it is destroyed before the QWidget base deletes the child controls, so the
    // controls outlive it.
    forms::Binder binder;
};

class fFORMTEST : public forms::EditDialog
{
public:
    fFORMTEST() : EditDialog(QStringLiteral("fFORMTEST"), nullptr)
    {
        page = new bapiFORMTEST(this);
        auto *save = new QPushButton(QStringLiteral("Speichern"), this);
        save->setObjectName(QStringLiteral("cmdSpeichern"));
        auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
        cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(page);
        layout->addWidget(save);
        layout->addWidget(cancel);
        // The form reaches the controls through the page's binder, so the page must have been
        // built by now.
        form().addPage(page->binder);
        // Counts the runs of the hook, so that a test can tell a save that happened once from none
        // or two.
        form().setAfterSave([this] { ++afterSave; });
        connect(save, &QPushButton::clicked, this, &fFORMTEST::XX_Speichern);
        connect(cancel, &QPushButton::clicked, this, &fFORMTEST::XX_Schliessen);
    }

    // The page's binder and the form each get the item separately. Both need the same pointer
    // whenever the item changes, or they would work on different objects.
    void setParentObj(const std::shared_ptr<clsFORMTESTItem> &item)
    {
        page->binder.setItem(item);
        form().setItem(item);
    }

    bapiFORMTEST *page;
    int afterSave = 0;
};

class FormsFixture : public UsersClubFixture
{
protected:
    // The base comes first because the database and the helpers used below are its own. The
    // collection is opened last, since it loads the row inserted before. A failed ASSERT here ends
    // SetUp, and GoogleTest then skips the test body.
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        // Has to match the column macro by name and type: jetLong for Int32, jetInteger for Int16,
        // jetMemo for the long text of NOTIZ.
        const TableDef table{QStringLiteral("FORMTEST"),
                             {{QStringLiteral("ID"), jetLong, 4},
                              {QStringLiteral("NAME"), jetText, 50},
                              {QStringLiteral("ANZAHL"), jetLong, 4},
                              {QStringLiteral("STUFE"), jetInteger, 2},
                              {QStringLiteral("BETRAG"), jetDouble, 8},
                              {QStringLiteral("DATUM"), jetDate, 8},
                              {QStringLiteral("KZAKTIV"), jetBoolean, 1},
                              {QStringLiteral("VORLAGE"), jetLong, 4},
                              {QStringLiteral("ART"), jetText, 10},
                              {QStringLiteral("NOTIZ"), jetMemo, 0},
                              {QStringLiteral("LAENDERUNG"), jetDate, 8},
                              {QStringLiteral("LUSER"), jetText, 50}},
                             {{QStringLiteral("PrimaryKey"), true, true, false, {QStringLiteral("ID")}}}};
        ASSERT_TRUE(db().tableDefs().createTable(table, QStringLiteral("Test"), QStringLiteral("SetUp")));
        // Tests count on these values: 2.5 is shown as "2,50", ART '2' chooses optART2 and VORLAGE
        // 7 is the template "Mahnung". LAENDERUNG is left out of the insert.
        execute(QStringLiteral("INSERT INTO FORMTEST (ID, NAME, ANZAHL, STUFE, BETRAG, DATUM, KZAKTIV, VORLAGE, ART, "
                               "NOTIZ, LUSER) VALUES (1, 'Alpha', 42, 3, 2.5, ?, 1, 7, '2', 'Erste Zeile', 'kasse')"),
                {QDateTime(QDate(2025, 3, 1), QTime(0, 0))});
        // The fixture's templates in place of those a new club ships.
        execute(QStringLiteral("DELETE FROM TXDOKUMENTE"));
        // Both rows have ART 2 and so pass the filter of the page's list. With the table emptied
        // before, 5 and 7 are the only keys, and a test can use 12345 as one that is surely
        // missing.
        execute(
            QStringLiteral("INSERT INTO TXDOKUMENTE (ID, ART, TITEL) VALUES (5, 2, 'Rechnung'), (7, 2, 'Mahnung')"));
        admin = createUser(QStringLiteral("admin"), {50});
        rows = std::make_shared<clsFORMTEST>();
        rows->OpenCollection();
        ASSERT_EQ(rows->CountAll(), 1);
        // Tests compare the error count with exact numbers, so anything reported during the setup
        // must stop the test here.
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    std::shared_ptr<clsFORMTESTItem> row() { return rows->Item(1); }

    // Reads the table directly, past the item, and so tells a value that was saved from one merely
    // set. The column goes into the SQL text because a column name cannot be a bound parameter.
    QVariant stored(const char *column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM FORMTEST WHERE ID = 1").arg(QLatin1String(column)));
    }

    // EXPECT is used because ASSERT needs a function returning void. A missing control is recorded
    // as a failure and null is returned; callers use the pointer at once, so the name and the type
    // have to be right.
    template <class Control> static Control *control(QWidget &page, const char *name)
    {
        auto *found = page.findChild<Control *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static basisTextbox *textbox(QWidget &page, const char *name) { return control<basisTextbox>(page, name); }
    // The entry must match a text of the list exactly: findText gives -1 otherwise, and
    // setCurrentIndex(-1) leaves nothing chosen.
    static void choose(QWidget &page, const char *name, const QString &entry)
    {
        QComboBox *combo = textbox(page, name)->comboBox();
        combo->setCurrentIndex(combo->findText(entry));
    }

    std::shared_ptr<clsUSERItem> admin;
    std::shared_ptr<clsFORMTEST> rows;
};
