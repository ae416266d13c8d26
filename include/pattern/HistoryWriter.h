#pragma once
// Where saves write their change-history rows. The change-history collection implements it; the items only
// hand over one change at a time.

#include <QString>
#include <QVariant>

namespace pattern {

struct HistoryChange
{
    QString TABELLE;
    QString Feld;
    QVariant WERTALT;
    QVariant WERTNEU;
    QString USER;
    qint32 DSID = 0;
    qint32 ADR_INR = 0;
};

class HistoryWriter
{
public:
    virtual ~HistoryWriter() = default;
    virtual void AddChange(const HistoryChange &change) = 0;
};

} // namespace pattern
