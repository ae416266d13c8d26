#include "tavoro/core/clsUSERItem.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/UnitOfWork.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsRECHTEZUORDNUNG.h"
#include "tavoro/core/PasswordHash.h"

PATTERN_TABLE_LAYOUT(clsUSERItem, "USER", "clsUSER", CLSUSER_COLUMNS, [](pattern::TableLayout &s) {
    s.key = pattern::KeyRule::ByColumn;
    s.keyColumn = Col_LOGIN;
    s.uniqueMessages = {
        {Col_LOGIN,
         QStringLiteral("Es gibt bereits einen Benutzer %1. Bitte geben Sie einen anderen Benutzernamen ein.")}};
});

clsUSERItem::clsUSERItem() : ItemBase(tableLayout()) {}

clsUSERItem::~clsUSERItem() = default;

void clsUSERItem::setPWD(const QString &value)
{
    // A screen that shows the stored value and writes it back has typed no new password: the stored hash stays.
    if (value.isEmpty() || value == PWD()) {
        let(Col_PWD, value);
        return;
    }
    const QString hashed = PasswordHash::hash(value);
    if (hashed.isEmpty()) {
        reportError(QStringLiteral("Das Passwort konnte nicht verschlüsselt werden."), QStringLiteral("PWD (Let)"));
        return;
    }
    let(Col_PWD, hashed);
}

void clsUSERItem::Apply(pattern::HistoryWriter *HisObject, bool)
{
    ItemBase::Apply(HisObject);
}

std::shared_ptr<clsRECHTEZUORDNUNG> clsUSERItem::Rechte()
{
    if (!m_rechte) {
        m_rechte = std::make_shared<clsRECHTEZUORDNUNG>();
        m_rechte->setParent(this);
        m_rechte->OpenCollection(QStringLiteral("SELECT * FROM RECHTEZUORDNUNG WHERE ID_USER=?"), QVariantList{ID()});
    }
    return m_rechte;
}

std::shared_ptr<clsRECHTEZUORDNUNG> clsUSERItem::EinzelRechte()
{
    if (!m_einzelRechte) {
        m_einzelRechte = std::make_shared<clsRECHTEZUORDNUNG>();
        m_einzelRechte->setParent(this);
        m_einzelRechte->OpenCollection(
            QStringLiteral("SELECT RECHTEZUORDNUNG.* FROM RECHTE, RECHTEZUORDNUNG WHERE RECHTE.NR = "
                           "RECHTEZUORDNUNG.NR_RECHT AND RECHTE.BEREICH <> 'Allgemein' AND RECHTEZUORDNUNG.ID_USER=? "
                           "ORDER BY RECHTE.BEREICH ASC, RECHTE.CAPTION ASC"),
            QVariantList{ID()});
    }
    return m_einzelRechte;
}

bool clsUSERItem::setRights(const QList<qint32> &numbers, bool granted)
{
    const QString routine = QStringLiteral("setRights");
    pattern::UnitOfWork work(context(), layout().itemClass, routine);
    clsDbLayer *layer = context().DBLayer();
    if (!work.begun() || !layer)
        return false;
    if (granted)
        work.keepMembership(*Rechte());
    for (const qint32 nr : numbers) {
        if (granted) {
            auto row = Rechte()->Add(pattern::StatusNew);
            row->setNR_RECHT(nr);
            row->setID_USER(ID());
            row->Apply();
        } else {
            layer->ExecuteSQL(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT=? AND ID_USER = ?"),
                              {nr, ID()}, layout().itemClass, routine);
        }
        if (work.failed())
            break;
    }
    return work.commit();
}

void clsUSERItem::validateRules(ValCollection &messages) const
{
    // A new password must have been typed the same way twice; the hash is checked against the repetition.
    const bool repetitionWrong = PWD() != oldValue(Col_PWD).toString() && !PasswordHash::matches(m_pwd2, PWD());
    if (repetitionWrong)
        messages.append({QStringLiteral("Die Passwortwiederholung stimmt nicht mit dem Passwort überein. Bitte "
                                        "korrigieren Sie Ihre Eingaben."),
                         QStringLiteral("PWD2"), vartMussfeld});
    const bool loginMissing = LOGIN().isEmpty();
    if (loginMissing)
        messages.append(
            {QStringLiteral("Bitte geben Sie einen Benutzernamen ein."), QStringLiteral("LOGIN"), vartMussfeld});
    if (repetitionWrong || loginMissing)
        return;
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return;
    // The database compares the login without regard to case, as the stored logins are lower case.
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("Select LOGIN from [USER] WHERE LOGIN = ? AND ID <> ?"), {LOGIN(), ID()},
                             tableLayout().itemClass, QStringLiteral("Validate"));
    if (rows && rows->RecordCount() > 0)
        messages.append({uniqueMessage(Col_LOGIN), QStringLiteral("LOGIN"), vartWertNichtEindeutig});
}

bool clsUSERItem::passwordHashed(const QString &routine)
{
    // The screen's Let hashes; a password that reached the item as text any other way (a copy of a user of older
    // data, a Let by name) is hashed here, so that no password is ever written in the clear.
    const QString current = PWD();
    if (current.isEmpty() || PasswordHash::isHash(current))
        return true;
    const QString hashed = PasswordHash::hash(current);
    if (hashed.isEmpty()) {
        reportError(QStringLiteral("Das Passwort konnte nicht verschlüsselt werden."), routine);
        return false;
    }
    store(Col_PWD, hashed);
    return true;
}

bool clsUSERItem::beforeWrite(bool inserting)
{
    return passwordHashed(inserting ? QStringLiteral("XX_Insert") : QStringLiteral("XX_Update"));
}

const QVariant &clsUSERItem::valueForWrite(int column, QVariant &computed) const
{
    // Logins are stored in lower case while the item keeps the login as typed until the users are read again.
    if (column == Col_LOGIN)
        return computed = LOGIN().toLower();
    return ItemBase::valueForWrite(column, computed);
}

void clsUSERItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    if (context().HasErrors())
        return;
    // The rights go first, one row at a time; a failure keeps the user. A user never saved has no rights, and
    // rows without a user must not be taken for its rights.
    if (ID() >= 1)
        basAllgemein::DeleteChilds(Rechte().get(), HisObject);
    if (context().HasErrors())
        return;
    ItemBase::XX_Delete(HisObject);
}
