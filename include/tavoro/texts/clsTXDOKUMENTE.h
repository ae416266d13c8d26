#pragma once
// Letters and templates keyed by ID: the documents of a folder as one owner sees them (Parent: the folder item),
// or the template lists of the root (Parent: clsApplication).

#include "pattern/CollectionBase.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"

class clsTXDOKUMENTE : public pattern::Collection<clsTXDOKUMENTEItem>
{
protected:
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;
};
