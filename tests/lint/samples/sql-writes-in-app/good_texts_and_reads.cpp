// A read in a raw string and texts that speak of updates are no writes.
const QString read = QStringLiteral(R"(SELECT NAME1 FROM ADRESSEN WHERE ID = ?)");
const QString progress = QStringLiteral("Update %1 von %2 wird eingespielt");
const QString caption = QStringLiteral("update");
