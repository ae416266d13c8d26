#pragma once
// A print job drawn through QPainter onto a printer or a PDF writer; a PDF writer's file is written through the
// program's writer of files (platform::ReplacingFile) and put in its place when the job ends.

#include "platform/PrivateFiles.h"
#include "spooler/PainterTarget.h"
#include "spooler/PrinterProvider.h"

#include <memory>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPainter>

namespace spooler {

class PainterPrintJob : public PrintJob
{
public:
    // `file`: the file the device writes into, committed by end(); none for a printer.
    explicit PainterPrintJob(std::unique_ptr<QPagedPaintDevice> device,
                             std::unique_ptr<platform::ReplacingFile> file = nullptr)
        : m_file(std::move(file)), m_device(std::move(device))
    {}

    // False when the device refuses the job.
    bool begin()
    {
        if (!m_painter.begin(m_device.get()))
            return false;
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        m_target = std::make_unique<PainterTarget>(m_painter, PrintTarget::Kind::Printer, m_device->logicalDpiX(),
                                                   m_device->logicalDpiY());
        return true;
    }
    PrintTarget &target() override { return *m_target; }
    bool newPage() override
    {
        m_target->flush();
        return m_device->newPage();
    }
    // The next sheet in that orientation, for a printout that goes on in the same file with another document.
    bool nextSheet(QPageLayout::Orientation orientation)
    {
        m_target->flush();
        m_device->setPageOrientation(orientation);
        return m_device->newPage();
    }
    bool end() override
    {
        m_target->flush();
        return m_painter.end() && (!m_file || m_file->commit());
    }

private:
    // Before the device, so that the device's last writes into it come before it goes.
    std::unique_ptr<platform::ReplacingFile> m_file;
    std::unique_ptr<QPagedPaintDevice> m_device;
    QPainter m_painter;
    std::unique_ptr<PainterTarget> m_target;
};

} // namespace spooler
