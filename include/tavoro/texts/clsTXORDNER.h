#pragma once
// A list of letter or template folders, keyed by ID, as one owner sees them: ADR_INROwner is the owner (0 the
// club, else an address key) whose sub-folders the folders of the list show; a sub-folder list takes it from the
// list of its parent folder.

#include "pattern/CollectionBase.h"
#include "tavoro/texts/clsTXORDNERItem.h"

class clsTXORDNER : public pattern::Collection<clsTXORDNERItem>
{
public:
    qint32 ADR_INROwner() const { return m_adrInrOwner; }
    void setADR_INROwner(qint32 value) { m_adrInrOwner = value; }

protected:
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;

private:
    qint32 m_adrInrOwner = 0;
};
