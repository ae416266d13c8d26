#pragma once
// The club list: one clsDatenbank per line of Daten.ini whose folder exists, and new clubs created from the
// program folder's "voreinstellungen".

#include <memory>
#include <QString>
#include <vector>

class clsApp;
class clsApplication;
class clsDatenbank;

class clsDatenbanken
{
public:
    clsDatenbanken();
    ~clsDatenbanken();

    clsApp *Parent() const { return m_parent; }
    void setParent(clsApp *value) { m_parent = value; }

    // Fills the list from Daten.ini in the data folder; a missing file leaves it empty, and so does one that is not
    // read: one that another user may change, or no club list (a pipe or device, a file larger than a club list can
    // be). Unreadable then says why.
    void OpenCollection();
    // Why Daten.ini was not read; empty when it was read or is missing.
    const QString &Unreadable() const { return m_unreadable; }
    // Status 1 creates the club folder from "voreinstellungen" and appends it to Daten.ini; any other status
    // registers an existing folder. The new club (appended, Colindex its position) or nullptr.
    clsDatenbank *Add(const QString &Pfad, const QString &Name, const QString &Username, const QString &Password,
                      qint16 Status);

    // 1-based; nullptr outside the list.
    clsDatenbank *Item(qint32 Index) const;
    // The club whose member root is the one given (the screens' open club); nullptr for none.
    clsDatenbank *OfApplication(const clsApplication *application) const;
    qint16 Count() const { return qint16(m_items.size()); }

private:
    bool createClubFolder(const QString &folder, const QString &name);

    clsApp *m_parent = nullptr;
    std::vector<std::unique_ptr<clsDatenbank>> m_items;
    QString m_unreadable;
};

// The club list's records as Daten.ini holds them: every line cut at its commas into records, each with leading
// blanks skipped and enclosing double quotes dropped.
std::vector<QString> clubListRecords(const QByteArray &content);
