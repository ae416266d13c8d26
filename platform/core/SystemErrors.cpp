#include "platform/SystemErrors.h"

#include <cerrno>

namespace platform {

QString systemErrorText(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("Die Datei oder der Ordner ist nicht vorhanden.");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner.");
    case EISDIR:
        return QStringLiteral("An der Stelle liegt ein Ordner.");
    case EEXIST:
        return QStringLiteral("Eine Datei oder ein Ordner dieses Namens ist schon vorhanden.");
    case ENOTEMPTY:
        return QStringLiteral("Der Ordner ist nicht leer.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Der Zugriff wurde verweigert.");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ENOSPC:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    case EDQUOT:
        return QStringLiteral("Der Speicherplatz, der dem Benutzer auf dem Datenträger zusteht, ist erschöpft.");
    case EFBIG:
        return QStringLiteral("Die Datei ist zu groß.");
    case ELOOP:
        return QStringLiteral("Auf dem Weg liegt eine Verknüpfung, der nicht gefolgt wird.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Name ist zu lang.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Es sind zu viele Dateien geöffnet.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Die Datei oder der Ordner wird gerade benutzt.");
    case EXDEV:
        return QStringLiteral("Datei und Ziel liegen auf verschiedenen Datenträgern.");
    case EIO:
        return QStringLiteral("Der Datenträger meldet einen Fehler beim Lesen oder Schreiben.");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("Das Gerät ist nicht vorhanden.");
    case EAGAIN:
        return QStringLiteral("Die Datei ist gerade nicht verfügbar.");
    case EINTR:
        return QStringLiteral("Der Vorgang wurde unterbrochen.");
    case ENOMEM:
        return QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
    case ESTALE:
        return QStringLiteral("Die Datei auf dem Netzlaufwerk ist nicht mehr gültig.");
    case EOPNOTSUPP:
        return QStringLiteral("Das Dateisystem kann das nicht.");
    case EINVAL:
        return QStringLiteral("Der Name oder der Aufruf ist ungültig.");
    case EBADF:
        return QStringLiteral("Die Datei ist nicht geöffnet.");
    case ETIMEDOUT:
        return QStringLiteral("Der Datenträger antwortet nicht.");
    default:
        return QStringLiteral("Fehler %1 des Betriebssystems.").arg(error);
    }
}

} // namespace platform
