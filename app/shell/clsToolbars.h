#pragma once
// The toolbars of one program window: a wrapper per bar of the frame's toolbar area that the window shows, which
// knows the bar's buttons by key. Showing or hiding a wrapper shows or hides the bar in the area.

#include <memory>
#include <QHash>
#include <QPointer>
#include <QString>
#include <vector>

class QAction;
class basisToolbar;

class clsToolbar
{
public:
    explicit clsToolbar(basisToolbar *host);

    // Its position in the window's list, counted from 1.
    qint16 Colindex = 0;

    QString Name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    // The last value set; setting it shows or hides the bar of this name in the toolbar area.
    bool Visible() const { return m_visible; }
    void setVisible(bool value);
    // The button of that key; an unknown key is reported and answers nullptr.
    QAction *Button(const QString &key) const;
    void AddButton(const QString &key, QAction *button);

private:
    QPointer<basisToolbar> m_host;
    QString m_name;
    bool m_visible = false;
    // Keys folded to one case, as the keys of the bars are matched in any case.
    QHash<QString, QPointer<QAction>> m_buttons;
};

class clsToolbars
{
public:
    // host: the frame's toolbar area whose bars the wrappers drive.
    explicit clsToolbars(basisToolbar *host);

    // A wrapper for the bar of that name, knowing every button of it; a name already in the list is reported
    // and answers nullptr.
    std::shared_ptr<clsToolbar> Add(const QString &name);
    // By position (from 1) or name; nullptr when there is none.
    std::shared_ptr<clsToolbar> Item(int position) const;
    std::shared_ptr<clsToolbar> Item(const QString &name) const;
    qint16 CountAll() const { return qint16(m_items.size()); }

private:
    QPointer<basisToolbar> m_host;
    std::vector<std::shared_ptr<clsToolbar>> m_items;
};
