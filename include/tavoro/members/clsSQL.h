#pragma once
// The statement the work duty run walks: one row per address, department membership and dues key of that
// membership (an address without memberships once, with empty department and dues key columns), restricted to a
// range of department numbers or of dues key numbers.

#include <QString>

class clsSQL
{
public:
    // Bounds of the ranges; -1 means that the bound is not set. A reversed range is swapped when it is used.
    qint32 AbtVon = -1;
    qint32 AbtBis = -1;
    qint32 BSVon = -1;
    qint32 BSBis = -1;

    // The row statement for Typ 3 (department range), 4 (dues key range) or anything else (all addresses); the
    // matching count statement is handed back through AnzahlSQL when it is given.
    QString ErzeugeSQL(QString *AnzahlSQL, qint16 Typ);
    // The same rows in the same order with only `columns` (a list of "TABLE.COLUMN"): a run that reads a few
    // columns of thousands of rows has the database sort only those.
    QString ErzeugeSQL(qint16 Typ, const QString &columns);
};
