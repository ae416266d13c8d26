// The root's users, login check, rights test and the system-control applets.

#include "tavoro/core/clsApplication.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsRECHTEZUORDNUNG.h"
#include "tavoro/core/clsUSER.h"
#include "tavoro/core/clsUSERItem.h"
#include "tavoro/core/PasswordHash.h"
#include "tavoro/core/sysSYSTEMSTEUERUNG.h"

namespace {
const QString rightsClass = QStringLiteral("clsApplication");

qint32 count(const QString &sql, const QString &routine)
{
    clsDbLayer *layer = basAllgemein::DBLayer();
    if (!layer)
        return 0;
    const DBRecordsetPtr rows = layer->OpenRecordset(sql, QVariantList(), rightsClass, routine);
    return rows && rows->RecordCount() > 0 ? rows->Value(0).toInt() : 0;
}
} // namespace

std::shared_ptr<clsUSER> clsApplication::USER()
{
    if (!m_user) {
        m_user = std::make_shared<clsUSER>();
        m_user->setParent(this);
        m_user->OpenCollection();
    }
    return m_user;
}

QString clsApplication::rightsOfCurrentUser(bool *userFound)
{
    // The program list is built from the user's rights rows as the user item holds them.
    *userFound = false;
    const std::shared_ptr<clsUSERItem> user = CurrentUserItem();
    if (!user)
        return QString();
    *userFound = true;
    const std::shared_ptr<clsRECHTEZUORDNUNG> rights = user->Rechte();
    // The users and the rights read with them live as long as the root. When the list is built anew (first use,
    // after Reload) the rights are read again, so that a right withdrawn meanwhile no longer shows its programs.
    if (!m_programme)
        rights->Refresh();
    return rights->RechteAsString();
}

std::shared_ptr<clsUSERItem> clsApplication::CurrentUserItem()
{
    const QString login = context().CurrentUser();
    if (login.isEmpty())
        return nullptr;
    const std::shared_ptr<clsUSER> users = USER();
    // Logins are stored in lower case: a stored login with capitals is not the current user's.
    const qint32 position = users->GetPosByValue(login.toLower(), clsUSERItem::Prop::LOGIN, true);
    return position > 0 ? users->Item(position) : nullptr;
}

std::shared_ptr<sysSYSTEMSTEUERUNG> clsApplication::Systemsteuerung()
{
    if (!m_systemsteuerung) {
        m_systemsteuerung = std::make_shared<sysSYSTEMSTEUERUNG>();
        m_systemsteuerung->setParent(this);
        m_systemsteuerung->OpenCollection();
    }
    return m_systemsteuerung;
}

bool clsApplication::CheckUser(const QString &USER, const QString &Passwort)
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return false;
    const QString routine = QStringLiteral("CheckUser");
    // Login and password are bound values: nothing typed can change what the statement does.
    const DBRecordsetPtr rows = layer->OpenRecordset(QStringLiteral("SELECT ID, PWD FROM [USER] WHERE LOGIN = ?"),
                                                     {USER.toLower()}, rightsClass, routine);
    for (; rows && !rows->Eof(); rows->MoveNext()) {
        const QString stored = rows->Value(1).toString(); // NULL reads as "": no password
        if (!PasswordHash::matches(Passwort, stored))
            continue;
        if (!stored.isEmpty() && !PasswordHash::isHash(stored)) {
            // A password of older data kept in the clear is replaced by its hash at its first good login, as a
            // save of the login's row; the condition on the old value leaves a password changed meanwhile by
            // someone else alone.
            const QString hashed = PasswordHash::hash(Passwort);
            if (hashed.isEmpty()) {
                context().ErrorHandling(7, QStringLiteral("Das Passwort konnte nicht verschlüsselt werden."),
                                        rightsClass, routine);
            } else {
                pattern::runAsUnit(context(), [&](pattern::UnitOfWork &) {
                    return pattern::updateStamped(
                        context(), clsUSERItem::tableLayout(),
                        {.set = QStringLiteral("PWD = ?1"), .where = QStringLiteral("ID = ?2 AND PWD = ?3")},
                        {hashed, rows->Value(0), stored}, rightsClass, routine);
                });
            }
        }
        return true;
    }
    return false;
}

bool clsApplication::HasRight(qint16 Right, const QString &LOGIN, qint32 ID)
{
    qint32 userId = ID;
    if (userId < 1 && !LOGIN.isEmpty()) {
        const std::shared_ptr<clsUSER> users = USER();
        const qint32 position = users->GetPosByValue(LOGIN.toLower(), clsUSERItem::Prop::LOGIN, true);
        const std::shared_ptr<clsUSERItem> user = position > 0 ? users->Item(position) : nullptr;
        userId = user ? user->ID() : 0;
    }
    if (userId < 1)
        return false;
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return false;
    // The rows are read on every test, never from a held collection: a right withdrawn a moment ago is gone.
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("SELECT ID FROM RECHTEZUORDNUNG WHERE ID_USER = ? AND NR_RECHT = ?"),
                             {userId, qint32(Right)}, rightsClass, QStringLiteral("HasRight"));
    return rows && rows->RecordCount() > 0;
}

QString clsApplication::GetRightError(qint16 Right)
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return QString();
    const QString routine = QStringLiteral("GetRightError");
    const DBRecordsetPtr rows = layer->OpenRecordset(QStringLiteral("SELECT Fehlermeldung FROM RECHTE WHERE NR = ?"),
                                                     {qint32(Right)}, rightsClass, routine);
    if (!rows || rows->RecordCount() == 0)
        return QString();
    const QVariant message = rows->Value(0);
    if (message.isNull()) {
        reportError(QStringLiteral("Unzulässige Verwendung von Null"), routine);
        return QString();
    }
    return message.toString();
}

qint32 clsApplication::AnzahlKontakte()
{
    // Every address less the former members: SQLite counts a whole table without reading its rows, and the former
    // members from their own index. The start page asks each time a club opens.
    return count(QStringLiteral("SELECT (SELECT COUNT(*) FROM ADRESSEN) - (SELECT COUNT(*) FROM ADRESSEN WHERE "
                                "KZEHEMALIG<>FALSE) AS ANZAHL"),
                 QStringLiteral("AnzahlKontakte (Get)"));
}

qint32 clsApplication::AnzahlMitglieder()
{
    return count(QStringLiteral("SELECT COUNT(*) AS ANZAHL FROM ADRESSEN WHERE MITGL_NR > 0 AND KZEHEMALIG=FALSE"),
                 QStringLiteral("AnzahlMitglieder (Get)"));
}

void clsApplication::UpdateTempFields(qint32) {}

void clsApplication::FillTempFields(qint32) {}
