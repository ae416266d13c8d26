// A write statement opening a string in a screen.
#include <QString>

class Layer
{
public:
    bool run(const QString &sql, qint32 id);
};

bool stopRun(Layer &layer, qint32 id)
{
    return layer.run(QStringLiteral("DELETE FROM LAEUFE WHERE ID = ?"), id);
}
