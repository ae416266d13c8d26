#pragma once
// The member library's module state and shared services: the current application, the flags, the shared
// error collection, the one database-layer object and the one change-history object; the error handler, the
// child procedures of the collections, the timing log and a few conversions for SQL and letters.

#include "pattern/clsVALIDATE.h"

#include <functional>
#include <memory>
#include <QString>
#include <QVariant>

class clsApplication;
class clsDbLayer;
class clsErrors;

namespace platform {
struct FolderBound;
class HeldFolder;
} // namespace platform

namespace pattern {
class CollectionBase;
class DataContext;
class HistoryWriter;
class ItemBase;
} // namespace pattern

namespace basAllgemein {

clsApplication *currentApplication();
void setCurrentApplication(clsApplication *application);
bool KZDebug();
void setKZDebug(bool value);
bool KZLog();
void setKZLog(bool value);

// The member side's data context, which the functions below forward to; collections and items of the member
// library reach it through their owner (the root clsApplication or the item they belong to).
pattern::DataContext &memberContext();

clsErrors *Errors();
void setErrors(clsErrors *errors);
// Whether the running operation raised an error (see pattern::ErrorScope); without one, whether the shared
// error collection holds an entry.
bool HasErrors();
// Created on first use and handed the current application's flags, login, paths, debug window and the error
// collection once; later changes on the application do not reach it.
clsDbLayer *DBLayer();
QString CurrentUser();
// The one change-history object that item saves write to: a clsHISTORY that keeps only its latest rows, unless a
// factory was installed (tests record the changes through their own writer; held in a platform::HookRegistry, the
// one installed before handed back).
pattern::HistoryWriter *HisObject();
using HistoryFactory = std::function<std::shared_ptr<pattern::HistoryWriter>()>;
HistoryFactory setHistoryFactory(HistoryFactory factory);
// Releases the database-layer object, the error collection and the history object.
void Terminate();

// The library's error handler: an entry in the shared error collection and the error log; dropped when the
// description is empty or no collection is set.
void ErrorHandling(qint32 number, const QString &description, const QString &objekt, const QString &procedure,
                   const QString &extra = QString());

// Saving, deleting and validating the child collections an item owns.
void ApplyChilds(pattern::CollectionBase *collection, pattern::HistoryWriter *HisObject);
void DeleteChilds(pattern::CollectionBase *collection, pattern::HistoryWriter *HisObject);
void DeleteChild(pattern::ItemBase *item, pattern::HistoryWriter *HisObject);
ValCollectionPtr ValidateChilds(ValCollectionPtr ValCol, pattern::CollectionBase *collection);

// One line of the timing log tavoro.log in the club folder.
void WriteLogFile(const QString &objekt, const QString &procedure, const QString &text);
// A date as month/day/year for "#" literals; "" for anything else.
QString MakeUSDate(const QVariant &value);
// Apostrophes replaced by "´", for texts that stand between apostrophes.
QString MakeDBText(const QString &text);
// An amount in words digit by digit, as donation receipts print it ("EINS NULL NULL ").
QString ZiffernInWorten(double amount);
// Copies a file or a folder with everything in it into the folder `target` (made where missing), files of the same
// names replaced, each file as a file of the bound's kind (platform::copyFile): the whole folder is looked at first,
// and a link, a pipe, a file or a folder larger than its kind holds refuses the copy before anything is copied.
// False, with the reason naming the entry at fault, when anything failed.
bool CopyFiles(const QString &source, const QString &target, const platform::FolderBound &bound,
               QString *failure = nullptr);
// Gives every file below the folder held the attributes (0: normal, i.e. writable), each changed where it lies and
// never through a link (HeldFolder.h); false when the walk failed.
bool SetAttributesRecursive(const platform::HeldFolder &folder, int attributes);
QString GetDateiVersion(const QString &fileName);

} // namespace basAllgemein
