#pragma once
// The schema library's state, shared by every root of the process: the root that ran Initialize last, the
// shared error collection and the library's own database-layer object on the dictionary.

#include <QString>

class clsDbLayer;
class clsDDCApplication;
class clsErrors;

namespace ddcmodule {

clsDDCApplication *root();
void setRoot(clsDDCApplication *root);
clsErrors *errors();
void setErrors(clsErrors *errors);
// Created on first use with the root's debug window and error collection; kept until the library unloads.
clsDbLayer *DBLayer();
// The library's error recorder; nothing happens without a description or an error collection.
void ErrorHandling(qint32 number, const QString &description, const QString &objekt, const QString &routine,
                   const QString &extra = QString());

} // namespace ddcmodule
