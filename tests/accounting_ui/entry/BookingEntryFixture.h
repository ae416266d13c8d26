#pragma once
// The booking entry on a club with its accounting (the cash book's accounting fixture: client 3001 in its year 2026
// with accounts 1000, 8400, 4900 and 1776, tax key 3 of 19 % contained, cost centre 10 and cost unit 20), the client
// keeping taxes, cost objects and member links, and in addition: the bank 1200, the input tax 1576 with the key 5 of
// 19 % added to the typed amount ("v.H."), the material account 4400 that asks for a cost centre and a cost unit,
// the member 7 (Anna Becker) with the dues key 3 "Beitrag", an unpaid invoice 500 of 60,00, the donation key 1
// "Geldspende" (every club has it), and an open batch 1 for the first quarter shown in the entry window.

#include "CashAccountingFixture.h"

#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"
#include "accounting/entry/conFIBUSBUCHEN.h"
#include "controls/basisTextbox.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "platform/DataGrid.h"
#include "UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class BookingEntryFixture : public CashAccountingFixture
{
protected:
    void SetUp() override
    {
        CashAccountingFixture::SetUp();
        if (HasFatalFailure())
            return;
        client->setKZBU_UST(true);
        client->setKZBU_OP(true);
        client->Apply();
        yearRow(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME, NR_STEUER, KZKOSTENSTELLE, KZKOSTENTRAEGER) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {{15, 1200, QStringLiteral("Bank"), 0, false, false},
                 {16, 1576, QStringLiteral("Vorsteuer 19 %"), 0, false, false},
                 {17, 4400, QStringLiteral("Material"), 0, true, true}});
        yearRow(QStringLiteral("INSERT INTO STEUERSAETZE (ID, NR, BEZEICHNUNG, PROZENTSATZ, ART, USTKONTO, TYP) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {{22, 5, QStringLiteral("Vorsteuer aufgeschlagen"), 19.0, QStringLiteral("v.H."),
                  QStringLiteral("1576"), 2}});
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ORT, ZAHLART, "
                               "WKZ, KZEHEMALIG, LAENDERUNG) VALUES (1, 42, 42, 7, 'Anna', 'Becker', 'Kassel', 'RE', "
                               "1, FALSE, ?)"),
                {day(2026, 1, 2)});
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ORT, ZAHLART, "
                               "WKZ, KZEHEMALIG, LAENDERUNG) VALUES (2, 43, 43, 8, 'Bernd', 'Alt', 'Kassel', 'RE', "
                               "1, TRUE, ?)"),
                {day(2026, 1, 2)});
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (301, 'B', 3, 'Beitrag')"));
        execute(
            QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ADR_INR, NR_BS, NR_ABTEILUNG) VALUES (1, 42, 3, 1)"));
        execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT) VALUES (500, 42, ?, FALSE)"),
                {day(2026, 1, 20)});
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, BS_NR, POS, BETRAG) VALUES (1, 500, 3, 1, "
                               "60)"));
        batch = year->Stapel(true)->Add(pattern::StatusNew);
        batch->setNR(1);
        batch->setNAME(QStringLiteral("Erstes Quartal"));
        batch->setVON(day(2026, 1, 1));
        batch->setBIS(day(2026, 3, 31));
        batch->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    void TearDown() override
    {
        window.reset();
        batch.reset();
        CashAccountingFixture::TearDown();
    }

    // The entry window on the batch's bookings, open as its user sees it.
    accounting::entry::bapiFIBUSTAPELBUCHUNGEN &openEntry()
    {
        window = std::make_unique<accounting::entry::conFIBUSBUCHEN>();
        window->resize(1000, 900);
        window->setReadOnly(false);
        window->setParentObj(batch->Buchungen());
        userinput::open(*window);
        return *window->Entry();
    }
    accounting::entry::bapiFIBUSTAPELBUCHUNGEN &entry() { return *window->Entry(); }

    basisTextbox *field(const char *name) const { return window->findChild<basisTextbox *>(QLatin1String(name)); }
    QString label(const char *name) const { return window->findChild<QLabel *>(QLatin1String(name))->text(); }
    // The field whose input has the cursor; nullptr when none has.
    static basisTextbox *focusedField()
    {
        for (QObject *object = QApplication::focusWidget(); object; object = object->parent())
            if (auto *box = qobject_cast<basisTextbox *>(object))
                return box;
        return nullptr;
    }
    static QString focusName()
    {
        if (basisTextbox *box = focusedField())
            return box->objectName();
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // Keys into what has the cursor, as the keyboard sends them.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    }
    // Replaces what the field with the cursor holds by the text, typed key by key.
    static void type(const QString &text)
    {
        QWidget *input = QApplication::focusWidget();
        ASSERT_NE(input, nullptr);
        if (qobject_cast<QLineEdit *>(input)) {
            QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(input, Qt::Key_Delete);
        }
        for (const QChar ch : text) {
            // Qt's key table knows only ASCII; an umlaut comes as the text of an unnamed key, as a keyboard sends it.
            if (ch.unicode() < 128) {
                QTest::keyClick(input, char(ch.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Press, input, Qt::Key_unknown, QString(ch), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, input, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
        }
        QApplication::processEvents();
    }

    qint32 storedBookings()
    {
        return yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE STAPELNR = ?"), {batch->ID()}).toInt();
    }

    std::shared_ptr<clsFIBUSTAPELItem> batch;
    std::unique_ptr<accounting::entry::conFIBUSBUCHEN> window;
};
