#pragma once
// The toolbar area at the top of the main window. It holds three bars of which the active program window shows
// its own: "tbarMain" (the record commands of the list screens), "tbarTEXT1" (the text editor's document
// commands) and "tbarTEXT2" (the place where the text editor puts its formatting bar). The area is as high as
// its visible bars. A button click becomes Click with the button's key.

#include <QList>
#include <QWidget>

class QAction;
class QToolBar;
class basisBorder;

class basisToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit basisToolbar(QWidget *parent = nullptr);

    // The area has no resources of its own to load.
    void LoadRes() {}
    // Shows or hides the bar of that name; a name that matches no bar is reported.
    void SetVisible(const QString &ToolbarName, bool Value);
    // Lays the area out again after bars were shown or hidden.
    void Resize();
    // The bar itself ("tbarMain" and "tbarTEXT1" are QToolBars, "tbarTEXT2" a plain widget); nullptr for a name
    // that matches no bar.
    QWidget *GetToolbar(const QString &ToolbarName) const;
    void HideToolbars();

Q_SIGNALS:
    // A button of tbarMain or tbarTEXT1 was clicked; MenuKey is the key of a button-menu entry, else empty.
    void Click(const QString &ButtonKey, const QString &MenuKey);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Bar
    {
        QString name;
        QWidget *widget;
    };

    void XX_Resize();
    // The text editor's document bar, made on first use.
    QWidget *textBar();
    void tbarMain_ButtonClick(QAction *Button);
    void tbarTEXT1_ButtonClick(QAction *Button);

    basisBorder *m_border;
    QToolBar *tbarMain;
    QToolBar *tbarTEXT1;
    QWidget *tbarTEXT2;
    // The bars in their order from top to bottom; a bar not made yet has no widget.
    QList<Bar> m_bars;
};
