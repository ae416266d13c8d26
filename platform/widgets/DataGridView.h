#pragma once
// The tree view inside the data grid: draws group rows across the whole width, makes its rows tall enough for the
// marks above capitals ("Ö", "Ü"), and reports mouse and key events after (mouse) or before (key down) the view has
// acted on them, as the grid's events need them.

#include <QTreeView>

namespace platform {

class DataGridView : public QTreeView
{
    Q_OBJECT
public:
    explicit DataGridView(QWidget *parent = nullptr);

Q_SIGNALS:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &position);
    void dblClick();
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

} // namespace platform
