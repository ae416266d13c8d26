// Reading the stamp, comparing it, and naming it in a column list are no stamps written by hand.
#include <QStringList>

const char *const readStamps = "SELECT LUSER, LAENDERUNG FROM ADRESSEN WHERE LUSER = ? AND LAENDERUNG > ?";
const QStringList columns = {QStringLiteral("LUSER"), QStringLiteral("LAENDERUNG")};
