#pragma once
// A rubric below a profit-and-loss rubric, keyed by its parent's counter and saved, as the rubric screen makes it.

#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"

inline std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> childRubric(clsFIBUAUSWERTUNGSGRUPPENItem &parent,
                                                                  const QString &name)
{
    auto item = parent.AuswertungsrubrikenGUV()->Add(pattern::StatusNew);
    item->setART(1);
    item->setKey(parent.GetNextKey(parent.Key(), parent.ID()));
    item->setNAME(name);
    item->setTYP(1);
    item->Apply();
    return item;
}
