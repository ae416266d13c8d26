// A new row written without its columns: the stamps get whatever stands at their places.
const char *const newCommunication = "INSERT INTO KOMMUNIKATION VALUES (?, ?, ?, ?, ?, ?, ?)";
