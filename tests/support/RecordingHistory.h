#pragma once
// What the business tests keep of a save: the history entries it wrote, and the error collection as text.

#include "pattern/HistoryWriter.h"
#include "platform/clsErrors.h"

#include <QString>
#include <QStringList>
#include <vector>

// Keeps the history entries of a save, for a test that installs it as the history of every save or hands it in.
class RecordingHistory : public pattern::HistoryWriter
{
public:
    void AddChange(const pattern::HistoryChange &change) override { changes.push_back(change); }
    QStringList fields() const
    {
        QStringList names;
        for (const pattern::HistoryChange &change : changes)
            names << change.Feld;
        return names;
    }
    std::vector<pattern::HistoryChange> changes;
};

// One line per entry: object, routine and description.
inline QString errorLines(const clsErrors &errors)
{
    QString text;
    for (qint32 i = 1; i <= errors.Count(); ++i)
        text += errors.Item(i)->Objekt + QLatin1Char('.') + errors.Item(i)->Routine + QStringLiteral(": ") +
                errors.Item(i)->DescriptionOriginal + QLatin1Char('\n');
    return text;
}
