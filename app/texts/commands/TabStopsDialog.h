#pragma once
// The tab stops dialog ("Tabulatoren"): the tab stops of the paragraphs of the selection, each at a position in
// centimetres with its kind (left, right, centred, decimal).

#include <QDialog>
#include <QList>
#include <QTextOption>

class QComboBox;
class QDoubleSpinBox;
class QListWidget;

namespace texts {

class TabStopsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TabStopsDialog(const QList<QTextOption::Tab> &current, QWidget *parent = nullptr);

    // "Setzen": the stop at the position of the field, of the kind chosen (an existing stop there changes kind).
    void setStop();
    // "Löschen": the chosen stop goes.
    void removeStop();

    QList<QTextOption::Tab> chosen() const { return m_stops; }

private:
    void showStops();

    QList<QTextOption::Tab> m_stops;
    QListWidget *m_list = nullptr;
    QDoubleSpinBox *m_position = nullptr;
    QComboBox *m_kind = nullptr;
};

} // namespace texts
