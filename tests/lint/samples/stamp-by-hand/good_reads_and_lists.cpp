// The stamp read in a raw string, compared in the SELECT of an INSERT, listed for a grid, mapped to a caption and
// other columns appended: no stamp written by hand.
#include <QHash>
#include <QStringList>

const QString readStamps = QStringLiteral(R"(SELECT ID, LUSER, LAENDERUNG FROM ADRESSEN WHERE LUSER = ?)");
const QString copy = QStringLiteral("INSERT INTO ARCHIV (ID, NAME1) SELECT ID, NAME1 FROM ADRESSEN WHERE LUSER = ?");

struct Row
{
    QString changed;
};

class RowReader
{
public:
    RowReader &addField(const QString &column, QString Row::*field);
};

int columnIndex(const QString &name);

void columns(QStringList &names, RowReader &rows)
{
    names << QStringLiteral("NAME1") << QStringLiteral("VORNAME");
    rows.addField(QStringLiteral("LAENDERUNG"), &Row::changed);
    const QHash<QString, QString> captions{{QStringLiteral("LAENDERUNG"), QStringLiteral("GEAENDERT")}};
    columnIndex(QStringLiteral("LUSER"));
}
