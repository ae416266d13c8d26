#pragma once
// The member library's module state and shared services: the current application, the flags, the shared
// error collection, the one database-layer object and the one change-history object; the error handler, the
// child procedures of the collections, the timing log and a few conversions for SQL and letters.

#include "tavoro/clsVALIDATE.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class clsApplication;
class clsDbLayer;
class clsErrors;

namespace tavoro {
class CollectionBase;
class HistoryWriter;
class ItemBase;
} // namespace tavoro

namespace basAllgemein {

clsApplication *currentApplication();
void setCurrentApplication(clsApplication *application);
bool KZDebug();
void setKZDebug(bool value);
bool KZLog();
void setKZLog(bool value);

clsErrors *Errors();
void setErrors(clsErrors *errors);
// Whether the shared error collection holds an entry: every save step stops then.
bool HasErrors();
// Created on first use and handed the current application's flags, login, paths, debug window and the error
// collection once; later changes on the application do not reach it.
clsDbLayer *DBLayer();
QString CurrentUser();
// The one change-history object that item saves write to: a clsHISTORY that keeps only its latest rows, unless a
// factory was set (tests record the changes through their own writer).
tavoro::HistoryWriter *HisObject();
void setHistoryFactory(std::function<std::shared_ptr<tavoro::HistoryWriter>()> factory);
// Releases the database-layer object, the error collection and the history object.
void Terminate();

// The library's error handler: an entry in the shared error collection and the error log; dropped when the
// description is empty or no collection is set.
void ErrorHandling(qint32 number, const QString &description, const QString &objekt, const QString &procedure,
                   const QString &extra = QString());

// Saving, deleting and validating the child collections an item owns.
void ApplyChilds(tavoro::CollectionBase *collection, tavoro::HistoryWriter *HisObject);
void DeleteChilds(tavoro::CollectionBase *collection, tavoro::HistoryWriter *HisObject);
void DeleteChild(tavoro::ItemBase *item, tavoro::HistoryWriter *HisObject);
ValCollectionPtr ValidateChilds(ValCollectionPtr ValCol, tavoro::CollectionBase *collection);

// One line of the timing log tavoro.log in the club folder.
void WriteLogFile(const QString &objekt, const QString &procedure, const QString &text);
// A date as month/day/year for "#" literals; "" for anything else.
QString MakeUSDate(const QVariant &value);
// Apostrophes replaced by "´", for texts that stand between apostrophes.
QString MakeDBText(const QString &text);
// An amount in words digit by digit, as donation receipts print it ("EINS NULL NULL ").
QString ZiffernInWorten(double amount);
// Copies a file or a folder with everything in it; false when anything failed.
bool CopyFiles(const QString &source, const QString &target);
// Gives every file below the folder the attributes (0: normal, i.e. writable); false when the walk failed.
bool SetAttributesRecursive(const QString &folder, int attributes);
QString GetDateiVersion(const QString &fileName);

} // namespace basAllgemein
