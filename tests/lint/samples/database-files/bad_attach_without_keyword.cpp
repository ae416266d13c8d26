// A second file joined by name, the keyword DATABASE left out, in lower case.
const char *const join = "attach ?1 as jahr";
