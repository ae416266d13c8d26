#pragma once
// The collection run club with the invoice screens' questions scripted: the login may book on member accounts and
// run dues, the club is the program's current one, and forms are driven by the test's scripts in the order they
// open. Anna Müller (1) pays by invoice and has three open bookings: two debits of 30,00 and 10,00 and a credit of
// 5,00.

#include "CollectionRunFixture.h"
#include "WithScriptedDialogs.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "members/MemberRights.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/members/clsADRESSEN.h"

class InvoiceScreensFixture : public WithScriptedDialogs<CollectionRunFixture>
{
protected:
    void SetUp() override
    {
        WithScriptedDialogs::SetUp();
        execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (2, 1, ?)"),
                {qint32(members::RechtAdresseAendern)});
        previousApplication = basAllgemein::currentApplication();
        basAllgemein::setCurrentApplication(application.get());
        addAddress(1, QStringLiteral("Anna"), QStringLiteral("Müller"), 0, QStringLiteral("RE"));
        addKeyOf(1, 1, 10);
        addBooking(101, 1, 1, 10, 30, 0, QStringLiteral("Jahresbeitrag"));
        addBooking(102, 1, 1, 10, 10, 0, QStringLiteral("Aufnahme"));
        addBooking(103, 1, 1, 10, 0, 5, QStringLiteral("Gutschrift"));
        formScript = [this](QDialog &form) {
            if (scripts.empty())
                return;
            const auto script = scripts.front();
            scripts.pop_front();
            script(form);
        };
    }

    void TearDown() override
    {
        basAllgemein::setCurrentApplication(previousApplication);
        addresses.reset();
        WithScriptedDialogs::TearDown();
    }

    // The address as the member screens hold it.
    std::shared_ptr<clsADRESSENItem> address(qint32 adrInr)
    {
        addresses = std::make_shared<clsADRESSEN>();
        addresses->setParent(application.get());
        addresses->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"), QVariantList{adrInr});
        return addresses->CountAll() > 0 ? addresses->Item(1) : nullptr;
    }

    template <class Control = QWidget> static Control *find(QWidget &parent, const char *name)
    {
        auto *control = parent.findChild<Control *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static QString text(QWidget &parent, const char *field) { return find<basisTextbox>(parent, field)->Text(); }

    // The manual booking dialog saved without a dues key, with the credit (or debit) typed, or the amount left as it
    // came when no field is named.
    static std::function<void(QDialog &)> saveBooking(const char *field = nullptr, const QString &amount = {})
    {
        return [field, amount](QDialog &form) {
            EXPECT_EQ(form.objectName(), QStringLiteral("fManuelleBuchung"));
            if (field)
                find<basisTextbox>(form, field)->setText(amount);
            find<basisCheckbox>(form, "chkKeinBS")->setValue(QStringLiteral("1"));
            click(form, "cmdSpeichern");
        };
    }

    QString messageTexts() const
    {
        QStringList texts;
        for (const ShownMessage &message : messages)
            texts << message.text;
        return texts.join(u'|');
    }

    qint32 count(const QString &sql, const QVariantList &values = {}) { return scalar(sql, values).toInt(); }

    std::deque<std::function<void(QDialog &)>> scripts;
    std::shared_ptr<clsADRESSEN> addresses;

private:
    clsApplication *previousApplication = nullptr;
};
