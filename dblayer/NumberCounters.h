#pragma once
// Keys and numbers issued by the layer. Every request runs under the database's write lock and records what it
// issued in SATZZAEHLER (highest number) or zr_vergeben (numbers handed out but perhaps not yet saved), so that
// two users of one data folder never receive the same key or number.

#include <QString>

class clsDbLayer;

class NumberCounters
{
public:
    explicit NumberCounters(clsDbLayer &layer) : m_layer(layer) {}

    qint32 newId(const QString &table, const QString &field, const QString &Objekt, const QString &Routine);
    double nextFree(const QString &table, const QString &field, double lowerBound, const QString &Objekt,
                    const QString &Routine);
    double nextHigher(const QString &table, const QString &field, const QString &Objekt, const QString &Routine);
    bool take(const QString &table, const QString &field, const QString &number, const QString &Objekt,
              const QString &Routine);

private:
    // Checks that table and field exist, so that names never change what a statement does.
    bool knownColumn(const QString &table, const QString &field, const QString &Objekt, const QString &Routine);
    bool ensureReservations(const QString &Objekt, const QString &Routine);
    double counterValue(const QString &table, const QString &field, const QString &Objekt, const QString &Routine,
                        bool *ok);
    bool storeCounter(const QString &table, const QString &field, double value, const QString &Objekt,
                      const QString &Routine);
    double highestInColumn(const QString &table, const QString &field, const QString &Objekt,
                           const QString &Routine, bool *ok);
    // The highest number recorded in the counter or held in the column.
    double highestIssued(const QString &table, const QString &field, const QString &Objekt, const QString &Routine,
                         bool *ok);
    bool reserve(const QString &table, const QString &field, double number, const QString &Objekt,
                 const QString &Routine);
    static QString issuedKey(const QString &table, const QString &field);

    clsDbLayer &m_layer;
};
