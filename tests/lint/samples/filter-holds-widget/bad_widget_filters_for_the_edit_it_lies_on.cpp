// A widget laid over an editor's viewport that follows the viewport's size, holding the editor by a reference: the
// editor's own destructor has run when its viewport is hidden and deleted.
#include <QEvent>
#include <QTextEdit>

namespace {
class Overlay : public QWidget
{
public:
    explicit Overlay(QTextEdit &edit) : QWidget(edit.viewport()), m_edit(edit)
    {
        edit.viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_edit.viewport() && event->type() == QEvent::Resize)
            resize(m_edit.viewport()->size());
        return false;
    }

private:
    QTextEdit &m_edit;
};
} // namespace
