// The column list of an INSERT split over two literals, the stamp in the second.
#include <QString>

const QString statement = QStringLiteral("insert into TXDOKUMENTE_RECENT (ID, ID_DOKUMENT, BENUTZER, ") +
                          QStringLiteral("luser, laenderung) values (?, ?, ?, ?, ?)");
