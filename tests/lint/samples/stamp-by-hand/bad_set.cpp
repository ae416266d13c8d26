// The stamp assigned after a comma of a SET clause.

const char *const statement = "UPDATE ADRESSEN SET NAME1 = ?, LUSER = ? WHERE ID = ?";
