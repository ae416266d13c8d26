#pragma once
// What the member backup needs of an entry of the backup catalogue: the main program creates the entry before
// the backup, the backup names the folder it made, and a failed backup takes the entry out of the catalogue
// again, so that no failed backup is ever catalogued. The backup catalogue's item implements it.

#include <QString>

class BackupCatalogEntry
{
public:
    virtual ~BackupCatalogEntry() = default;

    // The folder of the backup, a Windows path ending with "\".
    virtual QString SPEICHERORT() const = 0;
    virtual void setSPEICHERORT(const QString &value) = 0;
    // The entry's position in its catalogue.
    virtual qint32 ColIndex() const = 0;
    // Removes the entry from its catalogue in memory only (the catalogue's Remove with ColIndex); errors are
    // ignored.
    virtual void removeFromCatalog() = 0;
};
