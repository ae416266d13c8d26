#pragma once
// The text blocks or functions of one kind, by caption, keyed by ID.

#include "pattern/CollectionBase.h"
#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONENItem.h"

class clsTXBAUSTEINE_FUNKTIONEN : public pattern::Collection<clsTXBAUSTEINE_FUNKTIONENItem>
{
protected:
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;
};
