#include "bapiTEXTVORLAGEN.h"

#include "forms/Layout.h"
#include "lists/CollectionSource.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "TextScreenServices.h"

#include "dblayer/clsDbLayer.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"

namespace textscreens {

namespace {

// A date after the zero date, else nothing to show.
QVariant shownDate(const QDateTime &value)
{
    return value.isValid() && !conv::isZeroDate(value) ? QVariant(value) : QVariant();
}

qint32 lettersMadeFrom(qint32 templateId)
{
    const DBRecordsetPtr rows = basAllgemein::DBLayer()->OpenRecordset(
        QStringLiteral("SELECT COUNT(ID) AS ANZ FROM TXDOKUMENTE WHERE ID_VORLAGE=? AND ART=1"), {templateId},
        QStringLiteral("bapiTEXTVORLAGEN"), QStringLiteral("Delete"));
    return rows && rows->RecordCount() > 0 ? rows->Value(0).toInt() : 0;
}

} // namespace

bapiTEXTVORLAGEN::bapiTEXTVORLAGEN(QWidget *parent) : QWidget(parent), m_grid(new platform::DataGrid(this))
{
    setObjectName(QStringLiteral("bapiTEXTVORLAGEN"));
    m_grid->setObjectName(QStringLiteral("GridEX"));
    m_grid->AddColumn(clsTXDOKUMENTEItem::Prop::ID, QStringLiteral("ID")).setVisible(false);
    m_grid->AddColumn(QStringLiteral("ColIndex"), QStringLiteral("ColIndex")).setVisible(false);
    m_grid->AddColumn(QStringLiteral("Titel"), QStringLiteral("Titel")).setWidth(280);
    m_grid->AddColumn(clsTXDOKUMENTEItem::Prop::BENUTZER, QStringLiteral("Autor")).setWidth(120);
    m_grid->AddColumn(QStringLiteral("DATUM"), QStringLiteral("Erstellt am")).setFormat(QStringLiteral("dd.mm.yyyy"));
    platform::DataGridColumn &changed =
        m_grid->AddColumn(clsTXDOKUMENTEItem::Prop::LAENDERUNG, QStringLiteral("Letzte Änderung"));
    changed.setFormat(QStringLiteral("dd.mm.yyyy hh:nn"));
    changed.setWidth(130);
    m_grid->setAllowEdit(false);
    forms::column(this, {m_grid});
    connect(m_grid, &platform::DataGrid::DblClick, this, [this] {
        if (m_grid->Row() > 0)
            Q_EMIT DblClick(CurrentColIndex());
    });
}

void bapiTEXTVORLAGEN::setParentObj(std::shared_ptr<clsTXDOKUMENTE> templates)
{
    m_parentObj = std::move(templates);
    if (!m_parentObj) {
        m_grid->setSource(nullptr);
        m_grid->Refetch();
        return;
    }
    auto source = std::make_shared<lists::CollectionSource>(m_parentObj);
    source->addField<clsTXDOKUMENTEItem>(QStringLiteral("ERSTELLT"),
                                         [](const clsTXDOKUMENTEItem &item) { return shownDate(item.Datum()); });
    source->addField<clsTXDOKUMENTEItem>(QStringLiteral("GEAENDERT"),
                                         [](const clsTXDOKUMENTEItem &item) { return shownDate(item.LAENDERUNG()); });
    m_grid->setSource(source, {{QStringLiteral("Titel"), clsTXDOKUMENTEItem::Prop::TITEL},
                               {QStringLiteral("DATUM"), QStringLiteral("ERSTELLT")},
                               {QStringLiteral("LAENDERUNG"), QStringLiteral("GEAENDERT")}});
    m_grid->Refetch();
}

int bapiTEXTVORLAGEN::CurrentColIndex() const
{
    return m_grid->Row() > 0 ? m_grid->CurrentColIndex() : 0;
}

qint32 bapiTEXTVORLAGEN::CurrentID() const
{
    return m_grid->Row() > 0 ? m_grid->Value(QStringLiteral("ID")).toInt() : 0;
}

void bapiTEXTVORLAGEN::Rebind()
{
    const qint32 current = CurrentID();
    const auto keys = m_grid->SortKeys();
    setParentObj(m_parentObj);
    m_grid->setSortKeys(keys);
    if (current <= 0 || !m_parentObj)
        return;
    for (int row = 1; row <= m_grid->RowCount(); ++row)
        if (m_grid->CellValue(row, QStringLiteral("ID")).toInt() == current) {
            m_grid->setRow(row);
            break;
        }
}

void bapiTEXTVORLAGEN::Delete()
{
    if (!m_parentObj || m_grid->Row() <= 0)
        return;
    if (platform::MsgBox(QStringLiteral("Möchten Sie diese Vorlage wirklich löschen?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    // The template is found by its ID: a position may belong to another template once the table changed.
    const qint32 id = CurrentID();
    if (lettersMadeFrom(id) > 0) {
        platform::MsgBox(QStringLiteral("Diese Vorlage kann nicht gelöscht werden, da noch Dokumente existieren die "
                                        "auf diese Vorlage aufsetzen."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    const std::shared_ptr<clsTXDOKUMENTEItem> item = m_parentObj->Item(QVariant(QString::number(id)));
    if (!item || !checkMay(*item, DocumentAction::Delete, currentLogin()))
        return;
    if (!deleteDocument(*item))
        return;
    m_parentObj->Remove(item->ColIndex());
    m_parentObj->RefreshColIndex();
    Rebind();
}

} // namespace textscreens
