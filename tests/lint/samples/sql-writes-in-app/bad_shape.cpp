// A write statement's shape inside a string that opens with something else.
const char *const statement = "/* cleanup */ update ADRESSEN set NAME1 = ? WHERE ID = ?";
