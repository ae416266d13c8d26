#pragma once
// One user of the program: login, password (kept as a salted hash) and personal options; the user's rights are
// rows of RECHTEZUORDNUNG reached through Rechte.

#include "pattern/ItemBase.h"

#include <memory>

class clsRECHTEZUORDNUNG;

// A row without a login cannot be keyed and ends the load.
#define CLSUSER_COLUMNS(X)                                                                                             \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(LOGIN, "LOGIN", Text, Std, pattern::NullIsError)                                                                 \
    X(PWD, "PWD", Text, OwnLet, pattern::BlankInFile)                                                                  \
    X(LETZTERMANDANT, "LETZTERMANDANT", Int32, Std)                                                                    \
    X(KZKAUFMAENNISCHESKOMMA, "KZKAUFMAENNISCHESKOMMA", Bool, Std)                                                     \
    X(FELDSELEKTIONSART, "FELDSELEKTIONSART", Text, Std)                                                               \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LETZTESBUCHUNGSJAHR, "LETZTESBUCHUNGSJAHR", Int32, Std)

// clang-format off
#define TAVORO_MEMORY_FLAG(Name)                                                                                       \
public:                                                                                                                \
    bool Name() const { return m_##Name; }                                                                             \
    void set##Name(bool value) { m_##Name = value; }                                                                   \
                                                                                                                       \
private:                                                                                                               \
    bool m_##Name = false;
// clang-format on

class clsUSERItem : public pattern::ItemBase
{
    // Module flags of the users' screen; held in memory only.
    TAVORO_MEMORY_FLAG(KZMitgliederverwaltung)
    TAVORO_MEMORY_FLAG(KZFinanzbuchhaltung)
    TAVORO_MEMORY_FLAG(KZTextverarbeitung)
    TAVORO_MEMORY_FLAG(KZSystemsteuerung)
    TAVORO_MEMORY_FLAG(KZSicherung)
    TAVORO_MEMORY_FLAG(KZListen)

public:
    enum Column { CLSUSER_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSUSER_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsUSERItem();
    ~clsUSERItem() override;

    CLSUSER_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The password as typed on the users' screen: stored as its salted hash ("" for no password), never as text.
    // The stored value written back unchanged is kept as it is.
    void setPWD(const QString &value);
    // The password typed a second time, checked against PWD by Validate; held in memory only.
    QString PWD2() const { return m_pwd2; }
    void setPWD2(const QString &value) { m_pwd2 = value; }

    using ItemBase::Apply;
    // WithoutChilds changes nothing: a user's save writes the user row alone.
    void Apply(pattern::HistoryWriter *HisObject, bool WithoutChilds);

    // The user's rights rows, read on the first get and kept by the item.
    std::shared_ptr<clsRECHTEZUORDNUNG> Rechte();
    // The same outside the area "Allgemein", ordered by area and caption.
    std::shared_ptr<clsRECHTEZUORDNUNG> EinzelRechte();
    // Grants or withdraws the rights of these numbers as one unit of work; a withdrawal removes every row of the
    // right, also a second one. False after an error, and nothing is changed then.
    bool setRights(const QList<qint32> &numbers, bool granted);

protected:
    void validateRules(ValCollection &messages) const override;
    bool beforeWrite(bool inserting) override;
    const QVariant &valueForWrite(int column, QVariant &computed) const override;
    void XX_Delete(pattern::HistoryWriter *HisObject) override;

private:
    bool passwordHashed(const QString &routine);

    QString m_pwd2;
    std::shared_ptr<clsRECHTEZUORDNUNG> m_rechte;
    std::shared_ptr<clsRECHTEZUORDNUNG> m_einzelRechte;
};
