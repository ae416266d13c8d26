// Parting a joined file, and the words in messages, make no file.
const char *const part = "DETACH DATABASE partner";
const char *const message = "Die Datei wird als Anlage (attach) an die E-Mail gehängt.";
const char *const squeezed = "VACUUM";
