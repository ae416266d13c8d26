#pragma once
// A short list of actions to choose one from: the client and year actions ("Mandant ...") and the new-entry
// chooser ("Neu ..."). The caller reads the chosen key unless the chooser was cancelled; an empty key chooses
// nothing.

#include <QDialog>

class QListWidget;

namespace accounting::window {

class ActionChooser : public QDialog
{
    Q_OBJECT
public:
    // "N1" change the client, "N3" delete it, "N2" change the fiscal year, "N4" delete it; a double-click chooses.
    static ActionChooser *clientActions(QWidget *parent);
    // "N1" a new client, "N2" a new fiscal year.
    static ActionChooser *newEntries(QWidget *parent);

    // The key of the chosen action; empty when none was chosen or the chooser was cancelled.
    QString ListViewAuswahl() const { return m_result; }
    bool Cancel() const { return m_cancel; }
    QListWidget *list() const { return m_list; }

    void cmdOK_Click();
    void reject() override;

private:
    struct Entry
    {
        const char *key;
        const char *text;
    };
    ActionChooser(QWidget *parent, const QString &name, const QString &title, std::initializer_list<Entry> entries,
                  bool doubleClickChooses);

    QListWidget *m_list;
    QString m_result;
    bool m_cancel = true;
};

} // namespace accounting::window
