#pragma once
// The general page of the selection editor: the selection's name, note and kind of filter. A click on a kind tells
// the editor which pages now apply.

#include "forms/Binder.h"

#include <QWidget>

class QRadioButton;

namespace selectionscreens {

// The kinds the editor offers, as FILTER stores them, and the kind FilterChanged reports for "keine".
enum FilterKind { FilterComplex = 1, FilterNone = 4, FilterSimple = 5, FilterChangedNone = 3 };

class bapiSEL_ALLGEMEIN : public QWidget
{
    Q_OBJECT
public:
    explicit bapiSEL_ALLGEMEIN(QWidget *parent = nullptr);
    forms::Binder &binder() { return m_binder; }
    // The kind the chosen option stands for (FILTER's code).
    int chosenFilter() const;

Q_SIGNALS:
    void FilterChanged(int typ);

private:
    forms::Binder m_binder;
    QRadioButton *m_complex;
    QRadioButton *m_none;
    QRadioButton *m_simple;
};

} // namespace selectionscreens
