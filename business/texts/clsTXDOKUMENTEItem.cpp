/*
 * Stores letters and templates as table rows plus a body file in the text folder, and keeps the
 * two in step. A letter to several recipients is one row per recipient, joined by ID_MASTERDOC:
 * the item writes the first row and afterWrite adds the others. Apply and ApplyWithBody both run
 * saveAsUnit, which prepares the file, writes the rows and only then puts the file in place and
 * commits. A delete moves the body aside until the surrounding work ends. The recipients come from
 * TXDatasource, which must be filled before a new letter is saved.
 */
#include "tavoro/texts/clsTXDOKUMENTEItem.h"

#include "core/RecentRows.h"
#include "members/MemberChildRows.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/OwnedRow.h"
#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/ClubFolder.h"
#include "platform/PrivateFiles.h"
#include "platform/ReadFiles.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/clsTXORDNER.h"
#include "tavoro/texts/TextFolder.h"

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QSet>

PATTERN_TABLE_LAYOUT(clsTXDOKUMENTEItem, "TXDOKUMENTE", "clsTXDOKUMENTE", CLSTXDOKUMENTE_COLUMNS,
                     [](pattern::TableLayout &s) {
                         members::belongToAddress(s);
                         s.belongsTo("ID_ORDNER", QStringLiteral("TXORDNER"), QStringLiteral("ID"),
                                     QStringLiteral("Der Ordner, in dem dieses Dokument liegt"))
                             .keepsOwner(clsTXORDNERItem::notEmptyNotice());
                         s.setOldValuesAfterInsert = true;
                         // A stored letter whose merge rows were edited saves them.
                         s.applyChildsWhenUnchanged = true;
                         // A save that fails leaves the user's edits in the letter, to be saved again.
                         s.rollbackKeepsEdits = true;
                     });

namespace {

// Where a delete puts the body aside until its unit stands: then it goes, else it takes its name again.
QString asideName(const QString &path)
{
    return path + QStringLiteral(".~geloescht");
}

// The body names this session has handed out, so that two new documents of one second never share one before
// either is saved.
QSet<QString> &issuedBodyNames()
{
    // Entries are folder and name joined, and none is taken out again during the session.
    static QSet<QString> names;
    return names;
}

} // namespace

clsTXDOKUMENTEItem::clsTXDOKUMENTEItem() : ItemBase(tableLayout()) {}

clsTXDOKUMENTEItem::~clsTXDOKUMENTEItem() = default;

// A stored recipient wins; without one, the item that owns this document's list is asked, and 0
// means no recipient.
qint32 clsTXDOKUMENTEItem::ADR_INR() const
{
    const qint32 stored = intValue(Col_ADR_INR);
    if (stored != 0)
        return stored;
    const pattern::CollectionBase *list = ParentCollection();
    const QObject *owner = list ? list->Parent() : nullptr;
    // A folder is not itself the address, so the question goes one level up, to the owner of the
    // folder's list.
    if (const auto *folder = dynamic_cast<const clsTXORDNERItem *>(owner)) {
        const auto *folders = dynamic_cast<const clsTXORDNER *>(folder->ParentCollection());
        return folders ? folders->ADR_INROwner() : 0;
    }
    // A template list of the root or the list behind Vorlage has no owner: no recipient.
    const auto *item = qobject_cast<const pattern::ItemBase *>(owner);
    // -1 stands both for no owner and for an owner without that property, so `item` is not touched
    // below when it is null.
    const int column = item ? item->layout().propertyIndex(QStringLiteral("ADR_INR")) : -1;
    return column < 0 ? 0 : item->get(column).toInt();
}

// Reading the name of a document that has none creates it: the coded login, the seconds since the
// start of 1980 and the ending. For the login "J_rg", one minute after that start, a letter would
// get J__rg60.txd.
QString clsTXDOKUMENTEItem::DATEINAME() const
{
    const QString stored = textValue(Col_DATEINAME);
    if (!stored.isEmpty())
        return stored;
    const QString folder = textlib::textFolder();
    const QString stem = textlib::fileNameOfLogin(context().CurrentUser()) +
                         QString::number(conv::dateTime(QDate(1980, 1, 1)).secsTo(platform::now()));
    const QString ending = ART() == txDokument ? QStringLiteral(".txd") : QStringLiteral(".txv");
    clsDbLayer *layer = context().DBLayer();
    // A name is taken when this session has issued it, when anything lies under it in the folder,
    // or when a row names it. Without a database layer only the first two are checked.
    const auto taken = [&](const QString &name) {
        if (issuedBodyNames().contains(folder + name) || textlib::entryInFolder(folder, name))
            return true;
        const DBRecordsetPtr rows =
            layer ? layer->OpenRecordset(QStringLiteral("SELECT ID FROM TXDOKUMENTE WHERE DATEINAME=?"), {name},
                                         QString(), QString())
                  : nullptr;
        return rows && rows->RecordCount() > 0;
    };
    QString name = stem + ending;
    // The first name has no number, so the next tries are stem_2, stem_3 and so on.
    for (int n = 2; taken(name); ++n)
        name = stem + QLatin1Char('_') + QString::number(n) + ending;
    issuedBodyNames().insert(folder + name);
    // Made once and kept, without a change of the status: it belongs to the new document from its start.
    const_cast<clsTXDOKUMENTEItem *>(this)->store(Col_DATEINAME, name);
    return name;
}

// These two columns are derived when nothing is stored, so a read by column number has to go
// through the getters as well; for DATEINAME that can create the name.
const QVariant &clsTXDOKUMENTEItem::getterValue(int column, QVariant &computed) const
{
    if (column == Col_ADR_INR)
        return computed = ADR_INR();
    if (column == Col_DATEINAME)
        return computed = DATEINAME();
    return ItemBase::getterValue(column, computed);
}

std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> clsTXDOKUMENTEItem::TXDatasource()
{
    if (m_txDatasource)
        return m_txDatasource;
    m_txDatasource = std::make_shared<clsTXDOKUMENTE_DATASOURCE>();
    m_txDatasource->setParent(this);
    // The merge rows hang on the first row of the group: a document with ID 11 and ID_MASTERDOC 10
    // loads the rows of 10. A document that has neither number yet gets an empty list without a
    // query.
    const qint32 letter = ID_MASTERDOC() >= 1 ? ID_MASTERDOC() : ID();
    if (letter >= 1)
        m_txDatasource->OpenCollection(
            QStringLiteral("SELECT * FROM TXDOKUMENTE_DATASOURCE WHERE ID_DOKUMENT = ? ORDER BY ID"),
            QVariantList{letter});
    return m_txDatasource;
}

std::vector<pattern::ChildDeclaration> clsTXDOKUMENTEItem::childDeclarations() const
{
    auto *self = const_cast<clsTXDOKUMENTEItem *>(this);
    return {pattern::declareChild(m_txDatasource, pattern::ChildSaved | pattern::ChildDeleted,
                                  std::function([self] { return self->TXDatasource(); }))};
}

std::shared_ptr<clsTXDOKUMENTEItem> clsTXDOKUMENTEItem::Vorlage()
{
    if (!m_vorlage && ID_VORLAGE() > 0) {
        m_vorlage = std::make_shared<clsTXDOKUMENTE>();
        m_vorlage->setParent(this);
        m_vorlage->OpenCollection(QString(), ID_VORLAGE());
    }
    // A template that is no longer in the table leaves the list empty and gives null; Item counts
    // from 1.
    return m_vorlage && m_vorlage->CountAll() > 0 ? m_vorlage->Item(1) : nullptr;
}

// Looks at m_txDatasource directly, so nothing is loaded for the answer; 0 stands for a template
// or for no rows.
qint32 clsTXDOKUMENTEItem::firstRecipient() const
{
    if (ART() != txDokument || !m_txDatasource || m_txDatasource->CountAll() < 1)
        return 0;
    return m_txDatasource->items().front()->get(clsTXDOKUMENTE_DATASOURCEItem::Col_ADR_INR).toInt();
}

bool clsTXDOKUMENTEItem::beforeWrite(bool inserting)
{
    // m_recipient is also the sign that an insert is running. It is emptied before each write, so
    // that valueForWrite leaves the two group columns of an update alone.
    m_recipient.reset();
    if (!inserting)
        return true;
    if (ART() == txDokument && (!m_txDatasource || m_txDatasource->CountAll() < 1)) {
        reportError(QStringLiteral("Der Brief \"%1\" hat keinen Empfänger und wurde nicht gespeichert.").arg(TITEL()),
                    QStringLiteral("XX_Insert"));
        return false;
    }
    m_recipient = firstRecipient();
    return true;
}

// During an insert the group columns are replaced on their way to the database: with first
// recipient 42 and new key 10, the row gets ADR_INR 42 and ID_MASTERDOC 10, pointing at itself. A
// recipient of 0, as a template has, is written as null.
const QVariant &clsTXDOKUMENTEItem::valueForWrite(int column, QVariant &computed) const
{
    if (m_recipient && column == Col_ADR_INR)
        return computed = *m_recipient > 0 ? QVariant(*m_recipient) : QVariant();
    if (m_recipient && column == Col_ID_MASTERDOC)
        return computed = insertingId();
    return ItemBase::valueForWrite(column, computed);
}

void clsTXDOKUMENTEItem::afterWrite(bool inserting)
{
    if (!inserting) {
        if (ApplyChangesToAll)
            updateOtherRowsOfGroup();
        return;
    }
    // The item stands for the group's first row.
    store(Col_ADR_INR, *m_recipient);
    // Has to stand before the other rows are handled, so that the item already carries the group
    // it has just founded.
    store(Col_ID_MASTERDOC, ID());
    insertOtherRecipients();
}

// Recipients 42, 43 and 44 with the item saved as ID 10 give two more rows here, for 43 and 44,
// both with ID_MASTERDOC 10.
bool clsTXDOKUMENTEItem::insertOtherRecipients()
{
    if (ART() != txDokument || !m_txDatasource)
        return true;
    clsDbLayer *layer = context().DBLayer();
    const std::vector<int> &columns = layout().insertedColumns;
    // The values of the insert statement are ordered as insertedColumns, so a column's place there
    // is its place among the values. Both columns looked up below must be in that list.
    const auto position = [&columns](int column) {
        return std::distance(columns.begin(), std::find(columns.begin(), columns.end(), column));
    };
    const auto recipientAt = position(Col_ADR_INR);
    const auto masterAt = position(Col_ID_MASTERDOC);
    const std::vector<pattern::ItemPtr> &rows = m_txDatasource->items();
    // Starts at 1, because the item itself was written for the recipient at 0.
    for (size_t i = 1; i < rows.size(); ++i) {
        const qint32 key =
            layer->GetNewId(layout().table, QStringLiteral("ID"), layout().itemClass, QStringLiteral("XX_Insert"));
        if (key < 1 || context().HasErrors())
            return false;
        // Built from the item's own values under a new key; only the recipient and the master are
        // exchanged afterwards.
        pattern::Statement row = insertStatement(key);
        row.values[recipientAt] = rows[i]->get(clsTXDOKUMENTE_DATASOURCEItem::Col_ADR_INR);
        row.values[masterAt] = ID();
        if (!layer->ExecuteNative(layout().insertSql, row.values, layout().itemClass, QStringLiteral("XX_Insert")))
            return false;
    }
    return true;
}

// Carries the changed columns of this row over to the rest of its group. The recipient is not
// among them, so each row keeps its own address. columnChanged must still see the values from
// before the save, which is why this runs from afterWrite.
bool clsTXDOKUMENTEItem::updateOtherRowsOfGroup()
{
    const qint32 master = ID_MASTERDOC();
    if (master < 1)
        return true;
    QStringList assignments;
    QVariantList values;
    QVariant computed;
    for (const int column :
         {int(Col_TITEL), int(Col_Dokumententyp), int(Col_Datum), int(Col_NOTIZ), int(Col_ART), int(Col_ID_ORDNER)}) {
        if (!columnChanged(column))
            continue;
        assignments << QString::fromLatin1(layout().columns[size_t(column)].column) + QStringLiteral("=?");
        // The list takes a copy, so `computed` can serve the next column too.
        values << valueForWrite(column, computed);
    }
    // The other rows are stamped as a save of each would be, so that a window holding one as it was is refused.
    const pattern::StampedStatement others(
        context(), layout(),
        {.set = assignments.join(QStringLiteral(", ")), .where = QStringLiteral("ID_MASTERDOC=? AND ID<>?")});
    // The master and this row's ID fill the two question marks of the condition in that order;
    // this row was written already.
    return context().DBLayer()->ExecuteSQL(others.sql().SQL(), others.values(values, {master, ID()}),
                                           layout().itemClass, QStringLiteral("XX_UpdateToAll"));
}

void clsTXDOKUMENTEItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    ItemBase::XX_Delete(HisObject);
    pattern::DataContext &data = context();
    // The base class has deleted this row by now; if that failed, the rest of the group and the
    // body must stay.
    if (Status() != pattern::StatusDeleted || data.HasErrors())
        return;
    clsDbLayer *layer = data.DBLayer();
    const QString routine = QStringLiteral("XX_Delete");
    if (ID_MASTERDOC() >= 1 && !layer->ExecuteSQL(QStringLiteral("DELETE FROM TXDOKUMENTE WHERE ID_MASTERDOC=?"),
                                                  {ID_MASTERDOC()}, layout().itemClass, routine))
        return;
    // The body goes only when no other row names it any more (a copy names the same file), and only inside the
    // text folder; a body that is missing already is no reason to keep the rows.
    const QString name = textValue(Col_DATEINAME);
    // The stored name is used, not DATEINAME(), which would make up a new one for a document
    // without a name. An empty name gives an empty path, and the method ends below.
    const QString path = textlib::pathInFolder(textlib::textFolder(), name);
    // Asked after the group's rows are gone, so a hit can only be a document outside the group. If
    // the query fails, the body is kept.
    const DBRecordsetPtr others = layer->OpenRecordset(QStringLiteral("SELECT ID FROM TXDOKUMENTE WHERE DATEINAME=?"),
                                                       {name}, layout().itemClass, routine);
    if (path.isEmpty() || !others || others->RecordCount() > 0 ||
        platform::entryAt(path) == platform::HeldFolder::Entry::Nothing)
        return;
    // A file left over from an earlier delete would block the renaming, which replaces nothing.
    textlib::removeTextFile(asideName(path));
    if (!platform::renameWithoutReplacing(path, asideName(path))) {
        reportError(QStringLiteral("Die Datei \"%1\" des Dokuments konnte nicht gelöscht werden.").arg(path), routine);
        return;
    }
    // Tells saveAsUnit which body lies aside and still has to be removed or put back.
    m_removedBody = path;
}

void clsTXDOKUMENTEItem::Apply(pattern::HistoryWriter *HisObject)
{
    saveAsUnit(nullptr, HisObject);
}

// Saves the rows together with the body; false means that the unit did not stand.
bool clsTXDOKUMENTEItem::ApplyWithBody(const QByteArray &Body, pattern::HistoryWriter *HisObject)
{
    return saveAsUnit(&Body, HisObject);
}

// Saves, inserts or deletes in one unit, with `body` null when only the rows are concerned. The
// new body is first written to a file beside the old one, so a full disk or a refused row leaves
// the old body as it was.
bool clsTXDOKUMENTEItem::saveAsUnit(const QByteArray *body, pattern::HistoryWriter *HisObject)
{
    pattern::DataContext &data = context();
    // A surrounding operation that has already failed is not continued.
    if (data.InOperation() && data.HasErrors())
        return false;
    const QString routine = QStringLiteral("Apply");
    pattern::UnitOfWork work(data, layout().itemClass, routine);
    if (!work.begun())
        return false;
    work.keep(*this);

    std::unique_ptr<platform::ReplacingFile> file;
    QString path;
    bool newFile = false;
    if (body && Status() != pattern::StatusDeleted) {
        if (Status() == pattern::StatusNew && textlib::entryInFolder(textlib::textFolder(), DATEINAME())) {
            // Another session wrote a body under this name meanwhile (or something else lies there): the new
            // document takes a name of its own.
            store(Col_DATEINAME, QString());
        }
        // BodyPath asks DATEINAME(), which makes a fresh name if the old one was emptied just
        // above.
        path = BodyPath();
        if (path.isEmpty()) {
            work.rollback();
            return false;
        }
        // Has to be found out before the file is put in place, because afterwards an entry exists
        // either way.
        newFile = platform::entryAt(path) == platform::HeldFolder::Entry::Nothing;
        // Written beside the body and renamed over it: a link put in its place since it was looked at is
        // replaced, never written through.
        file = std::make_unique<platform::ReplacingFile>(path);
        if (!file->open() || !file->write(*body)) {
            reportError(QStringLiteral("Die Datei \"%1\" des Dokuments konnte nicht geschrieben werden: %2")
                            .arg(path, file->errorString()),
                        routine);
            work.rollback();
            return false;
        }
    }

    // Only a body set aside by the Apply below may be dealt with afterwards.
    m_removedBody.clear();
    ItemBase::Apply(HisObject);
    bool bodyWritten = false;
    // The file takes the body's name only after the rows went through, and before the unit is
    // committed, so that a failure here is reported while the unit is still open.
    if (file && !work.failed()) {
        bodyWritten = file->commit();
        if (!bodyWritten)
            reportError(QStringLiteral("Die Datei \"%1\" des Dokuments konnte nicht geschrieben werden: %2")
                            .arg(path, file->errorString()),
                        routine);
    }
    const bool stood = work.commit();
    if (!m_removedBody.isEmpty()) {
        // A delete inside a larger unit (a member deleted with his letters) stands only once that unit does.
        const auto bodyFollows = [path = m_removedBody](bool deleted) {
            if (deleted)
                textlib::removeTextFile(asideName(path));
            else
                platform::renameWithoutReplacing(asideName(path), path);
        };
        // If this unit stood, the decision waits for the end of the outermost work, which passes
        // on whether the delete holds; otherwise the body gets its name back at once. The path was
        // copied into the function, since m_removedBody is emptied next.
        if (stood)
            data.DBLayer()->whenWorkEnds(bodyFollows);
        else
            bodyFollows(false);
        m_removedBody.clear();
    }
    // A new body whose rows did not stand would name no document.
    if (!stood && bodyWritten && newFile)
        textlib::removeTextFile(path);
    return stood;
}

// Gives an empty path and reports the reason when the name is refused. For a new document the call
// also fixes its file name.
QString clsTXDOKUMENTEItem::BodyPath() const
{
    QString failure;
    const QString path = textlib::pathInFolder(textlib::textFolder(), DATEINAME(), &failure);
    if (path.isEmpty())
        reportError(failure, QStringLiteral("DATEINAME (Get)"));
    return path;
}

// `ok` may be null. It starts as false, so each early return counts as a failure; an empty result
// with true is a body that really is empty.
QByteArray clsTXDOKUMENTEItem::ReadBody(bool *ok) const
{
    if (ok)
        *ok = false;
    const QString path = BodyPath();
    if (path.isEmpty())
        return QByteArray();
    // No larger than the editor's reader reads a letter's file.
    QByteArray body;
    QString failure;
    if (platform::readWholeFile(path, platform::letterFileBound, body, &failure) != platform::ReadOpening::Opened) {
        reportError(failure, QStringLiteral("ReadBody"));
        return QByteArray();
    }
    if (ok)
        *ok = true;
    return body;
}

void clsTXDOKUMENTEItem::AddToRecent()
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return;
    const QString routine = QStringLiteral("AddToRecent");
    // The row's number and the row in one commit, as the address's recent row.
    pattern::UnitOfWork work(context(), layout().itemClass, routine);
    // Committed only when the row was added; on failure the unit ends without a commit.
    if (work.begun() && tavoro::addRecentRow(*layer, tavoro::RecentList::Letters, ID(), LUSER(),
                                             {LAENDERUNG(), LUSER()}, layout().itemClass, routine))
        work.commit();
}

QString clsTXDOKUMENTE::searchCondition(const QString &SearchFor, QVariantList &values) const
{
    // The same text is bound twice, once for the title and once for the note.
    values << SearchFor << SearchFor;
    return QStringLiteral("(TITEL LIKE ? OR NOTIZ LIKE ?)");
}
