#pragma once
// A small club for the member record window: four addresses made through the member objects (three members, one
// contact), the window opened on the club's list through the modal seam, and helpers that find its controls by
// name. The test's form script drives the window while the seam shows it.

#include "UsersClubFixture.h"

#include "controls/basisTextbox.h"
#include "forms/RecordPage.h"
#include "members/record/fPerson.h"
#include "platform/Dialogs.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/selection/clsSELEKTIONEN_MANUELL.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

class RecordFixture : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        createUser(QStringLiteral("admin"), {101, 102, 103});
        anna = addAddress(QStringLiteral("Frau"), QStringLiteral("Anna"), QStringLiteral("Becker"), 101,
                          QStringLiteral("34117"), QStringLiteral("Kassel"));
        jonas = addAddress(QStringLiteral("Herr"), QStringLiteral("Jonas"), QStringLiteral("Schmidt"), 102,
                           QStringLiteral("34119"), QStringLiteral("Kassel"));
        lea = addAddress(QStringLiteral("Frau"), QStringLiteral("Lea"), QStringLiteral("Wagner"), 0,
                         QStringLiteral("34225"), QStringLiteral("Baunatal"));
        deniz = addAddress(QStringLiteral("Herr"), QStringLiteral("Deniz"), QStringLiteral("Yilmaz"), 103,
                           QStringLiteral("34131"), QStringLiteral("Kassel"));
        ASSERT_EQ(errors.Count(), 0) << errorText();
        loadList();
        formScript = [this](QDialog &form) {
            if (dialogScript)
                dialogScript(form);
        };
    }

    void TearDown() override
    {
        window.reset();
        list.reset();
        UsersClubFixture::TearDown();
    }

    // An address saved through the member objects; a member gets the main club.
    qint32 addAddress(const QString &anrede, const QString &vorname, const QString &name, double mitglNr,
                      const QString &plz, const QString &ort)
    {
        clsADRESSEN addresses;
        addresses.setParent(application.get());
        const auto address = addresses.Add(pattern::StatusNew);
        address->setANREDE(anrede);
        address->setVORNAME(vorname);
        address->setNAME1(name);
        address->setSTRASSE(QStringLiteral("Lindenweg 3"));
        address->setLAND(QStringLiteral("D"));
        address->setPLZ(plz);
        address->setOrt(ort);
        address->setGEBTAG(day(1980, 5, 24));
        address->setZAHLART(QStringLiteral("RE"));
        address->setZEITUNG(QStringLiteral("N"));
        address->setMITGL_NR(mitglNr);
        address->Apply();
        return address->ID();
    }

    // A saved selection of the club that holds exactly these addresses, picked by hand.
    std::shared_ptr<clsSELEKTIONENItem> savedSelection(const QString &title, std::initializer_list<qint32> ids)
    {
        const auto selection = application->Selektionen()->Add(pattern::StatusNew);
        selection->setTITEL(title);
        selection->setFILTER(1);
        for (const qint32 id : ids)
            selection->Manuell()->Add(pattern::StatusNew)->setID_ADRESSE(stored(id, "ADR_INR").toInt());
        selection->Apply();
        return selection;
    }

    // The club's addresses by surname, as the address list reads them.
    void loadList()
    {
        list = std::make_shared<clsADRESSEN>();
        list->setParent(application.get());
        list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
    }

    // A window on the list at that row, in browse state.
    fPerson &openWindow(qint32 pos = 1)
    {
        window = std::make_unique<fPerson>();
        window->setParentObj(list);
        window->setButtonsDisabled(true);
        window->setPos(pos);
        return *window;
    }

    // Shows the window through the modal seam and runs the script while it is shown; the window's result. The
    // dialogs the window opens meanwhile go to `dialogScript`.
    int showModal(const std::function<void(fPerson &)> &script)
    {
        const std::function<void(QDialog &)> before = std::exchange(formScript, nullptr);
        formScript = [this, &script](QDialog &form) {
            if (auto *shown = qobject_cast<fPerson *>(&form))
                script(*shown);
            else if (dialogScript)
                dialogScript(form);
        };
        const int result = platform::ShowModal(*window);
        formScript = before;
        return result;
    }

    template <class Control = QWidget> Control *find(const char *name) const
    {
        auto *found = window->findChild<Control *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    basisTextbox *textbox(const char *name) const { return find<basisTextbox>(name); }
    void click(const char *name) const { find<QPushButton>(name)->click(); }
    void type(const char *name, const QString &text) const
    {
        basisTextbox *box = textbox(name);
        if (QComboBox *combo = box->comboBox()) {
            const int index = combo->findText(text);
            if (index >= 0) {
                combo->setCurrentIndex(index);
                return;
            }
        }
        box->setText(text);
    }
    // The tab comes to the front and its page is laid out, as the user sees it after a click on the tab.
    void selectTab(int tab) const
    {
        window->tabs()->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    QString shownName() const { return window->current() ? window->current()->FullName() : QString(); }

    QVariant stored(qint32 id, const char *column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE ID = ?").arg(QLatin1String(column)), {id});
    }
    qint32 rowsOf(const char *table, qint32 adrInr)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ADR_INR = ?").arg(QLatin1String(table)), {adrInr})
            .toInt();
    }
    // The fields of the history rows written for an address, sorted.
    QStringList historyFields(qint32 id)
    {
        QStringList fields;
        const qint32 adrInr = stored(id, "ADR_INR").toInt();
        const DBRecordsetPtr rows =
            db().OpenRecordset(QStringLiteral("SELECT FELD FROM HISTORY WHERE ADR_INR = ? AND TABELLE = 'ADRESSEN'"),
                               QVariantList{adrInr}, QStringLiteral("Test"), QStringLiteral("historyFields"));
        for (; rows && !rows->Eof(); rows->MoveNext())
            fields << rows->Value(0).toString();
        fields.sort();
        return fields;
    }

    // Answers the duplicate check with these entries ("Prüfen"), or cancels it when `vorname` is null.
    void answerDuplicateCheck(const QString &vorname, const QString &nachname, const QString &geburtsdatum,
                              bool nichtMitglied = false)
    {
        dialogScript = [=](QDialog &form) {
            if (form.objectName() != QLatin1String("fDoppelpruefung"))
                return;
            if (vorname.isNull()) {
                form.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
                return;
            }
            form.findChild<basisTextbox *>(QStringLiteral("txtVorname"))->setText(vorname);
            form.findChild<basisTextbox *>(QStringLiteral("txtNachname"))->setText(nachname);
            form.findChild<basisTextbox *>(QStringLiteral("txtGeburtsdatum"))->setText(geburtsdatum);
            form.findChild<QCheckBox *>()->setChecked(nichtMitglied);
            form.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        };
    }

    std::function<void(QDialog &)> dialogScript;
    qint32 anna = 0, jonas = 0, lea = 0, deniz = 0;
    std::shared_ptr<clsADRESSEN> list;
    std::unique_ptr<fPerson> window;
};
