#pragma once
// The print spooler of an open club: the document list of the current print job, its preview and printing. A job is
// Clear, then Dokumente()->Add for each document, filling them, then Preview, from which the user prints.

#include "spooler/SpoolerTypes.h"

#include <memory>
#include <QObject>
#include <QPointer>

class clsDokumente;
class clsErrors;

namespace spooler {
class PrinterProvider;
struct SpoolerContext;
} // namespace spooler

class clsDruckspooler : public QObject
{
    Q_OBJECT
public:
    // The spooler prints through the provider set as the library's default (the platform's printers).
    explicit clsDruckspooler(QObject *parent = nullptr);
    ~clsDruckspooler() override;

    // The document list of the job; created on first use.
    std::shared_ptr<clsDokumente> Dokumente();
    void Preview();
    // Prints every document as a job of its own; PrintDialog has no effect, no dialog is shown.
    void DoPrint(bool PrintDialog = false);
    // Drops the document list; the next Add asks for the printer again.
    void Clear();
    void About();
    QString Version() const;
    QString AppPath() const;

    // The error collection this spooler records into (the program's shared one).
    clsErrors *Errors() const;
    void setErrors(clsErrors *value);
    // The owning club object: stored and handed back, never used by the library.
    QObject *Datenbank() const { return m_datenbank; }
    void setDatenbank(QObject *value) { m_datenbank = value; }

    std::shared_ptr<spooler::PrinterProvider> printerProvider() const;
    void setPrinterProvider(std::shared_ptr<spooler::PrinterProvider> provider);

Q_SIGNALS:
    // Raised with True just before the printer chooser opens, so that the program can hide its wait indicator.
    void Druckdialog(bool Aktiv);

private:
    std::shared_ptr<spooler::SpoolerContext> m_context;
    std::shared_ptr<clsDokumente> m_dokumente;
    QPointer<QObject> m_datenbank;
};
