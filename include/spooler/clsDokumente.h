#pragma once
// The documents of one print job in the order they were added. The first Add after the list was made asks the user
// for the printer that the whole job is laid out for and printed on; when the user cancels that choice the job is
// abandoned: its documents are still made, but nothing of it is shown or printed.

#include "spooler/clsDruckspooler.h"
#include "spooler/SpoolerTypes.h"

#include <memory>
#include <QObject>
#include <QPointer>
#include <vector>

class clsDokument;

namespace spooler {
struct SpoolerContext;
}

class clsDokumente : public QObject, public std::enable_shared_from_this<clsDokumente>
{
    Q_OBJECT
public:
    explicit clsDokumente(std::shared_ptr<spooler::SpoolerContext> context);
    ~clsDokumente() override;

    clsDruckspooler *Parent() const { return m_parent; }
    void setParent(clsDruckspooler *value) { m_parent = value; }

    // The document at a 1-based position; nullptr and error 7002 for any other index (see SpoolerError).
    std::shared_ptr<clsDokument> Item(qint16 Index, spooler::SpoolerError *error = nullptr) const;
    // Adds a document of that format and returns its index; 0 when it failed (the error is recorded).
    qint16 Add(prnSeitenformat Seitenformat);
    qint32 Count() const { return qint32(m_items.size()); }
    // Whether the user cancelled the printer choice of this job.
    bool Abgebrochen() const { return m_abgebrochen; }
    // The name a printout of every document goes by: the words their names begin with alike ("Karteiblatt" of
    // "Karteiblatt Anna Becker" and "Karteiblatt Jonas Schmidt"), else the first document's name.
    QString Titel() const;
    // Prints every document, each as often as asked, as one printout (PrintBatch: the PDF printer asks once and
    // writes one file); nothing when the user cancelled the printer choice. A printout that could not be completed
    // is error 482, recorded under `routine`.
    void DoPrint(qint32 Kopien, const QString &routine);

    const std::shared_ptr<spooler::SpoolerContext> &context() const { return m_context; }

Q_SIGNALS:
    void Druckdialog(bool Aktiv);

private:
    void XX_DruckerWaehlen();

    std::shared_ptr<spooler::SpoolerContext> m_context;
    QPointer<clsDruckspooler> m_parent;
    std::vector<std::shared_ptr<clsDokument>> m_items;
    bool m_druckerGewaehlt = false;
    bool m_abgebrochen = false;
};
