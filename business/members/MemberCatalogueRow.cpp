/*
 * Gives child rows that name a catalogue entry by number their common behaviour. The Catalogue
 * handed to the constructor supplies the number column, the kind and the texts, while the address
 * key comes from the owner through the members helpers. Validation asks for an entry number,
 * beforeWrite for an owner, and a delete ends in one history row.
 */
#include "tavoro/members/MemberCatalogueRow.h"

#include "MemberChildRows.h"
#include "tavoro/core/basAllgemein.h"

namespace tavoro {

MemberCatalogueRow::MemberCatalogueRow(const pattern::TableLayout &layout, const Catalogue &catalogue)
    : pattern::ItemBase(layout), m_catalogue(catalogue),
      m_numberColumn(layout.columnIndex(QLatin1String(catalogue.numberColumn))),
      m_adrColumn(layout.columnIndex(QStringLiteral("ADR_INR")))
{}

qint32 MemberCatalogueRow::ADR_INR() const
{
    return members::ownerAdrInr(*this);
}

const QVariant &MemberCatalogueRow::getterValue(int column, QVariant &computed) const
{
    // The address column is answered from the owner, so a value stored in the row itself never
    // shows here.
    if (column == m_adrColumn)
        return computed = ADR_INR();
    return pattern::ItemBase::getterValue(column, computed);
}

QString MemberCatalogueRow::entryName() const
{
    if (!m_catalogue.keepsName)
        return members::catalogueName(QLatin1String(m_catalogue.art), entryNumber());
    // The kept name belongs to the number it was read for, so a changed number reads anew; an
    // empty name is looked up again on each call.
    if (m_name.isEmpty() || m_nameNr != entryNumber()) {
        m_nameNr = entryNumber();
        m_name = members::catalogueName(QLatin1String(m_catalogue.art), entryNumber());
    }
    return m_name;
}

void MemberCatalogueRow::validateRules(ValCollection &messages) const
{
    if (entryNumber() < 1)
        messages.append(
            {QString::fromUtf8(m_catalogue.missing), QLatin1String(m_catalogue.numberColumn), vartMussfeld});
}

bool MemberCatalogueRow::beforeWrite(bool)
{
    return members::hasOwner(*this);
}

void MemberCatalogueRow::XX_Delete(pattern::HistoryWriter *HisObject)
{
    if (context().HasErrors() || !context().DBLayer())
        return;
    pattern::ItemBase::XX_Delete(HisObject);
    // A delete that failed must not appear in the history as done.
    if (context().HasErrors())
        return;
    const QString deleted = QString::fromUtf8(m_catalogue.label) + QLatin1Char(' ') + QString::number(entryNumber());
    members::recordDeletion(HisObject, historyChange(QString(), deleted, QStringLiteral("GELÖSCHT")));
}

} // namespace tavoro
