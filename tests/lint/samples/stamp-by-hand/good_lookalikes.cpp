// Reading the stamp, comparing it, and naming it in a column list are no stamps written by hand.
const char *const read = "SELECT LUSER, LAENDERUNG FROM ADRESSEN WHERE LUSER = ? AND LAENDERUNG > ?";
const QStringList columns = {QStringLiteral("LUSER"), QStringLiteral("LAENDERUNG")};
