// An hourglass for a block's time, kept by a class of its own.
#include <QGuiApplication>

namespace {
class Sanduhr
{
public:
    Sanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { ende(); }
    void ende()
    {
        if (m_aktiv && QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        m_aktiv = false;
    }

private:
    bool m_aktiv = true;
};
} // namespace
