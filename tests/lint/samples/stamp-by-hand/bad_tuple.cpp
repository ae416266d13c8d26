// The stamp inside a column tuple of SET.

const char *const statement = "UPDATE ADRESSEN SET (NAME1, LAENDERUNG) = (?, ?) WHERE ID = ?";
