#pragma once
// The error panel: the list of errors and, for the selected one, where and for whom it happened, its extra text and
// the system's own message. It only shows; nothing in it can be edited.

#include "platform/clsError.h"

#include <memory>
#include <QWidget>
#include <vector>

class QListWidget;
class basisMultiline;
class basisTextbox;
class clsErrors;

class bapiERROR : public QWidget
{
public:
    explicit bapiERROR(QWidget *parent = nullptr);

    // Appends a line per entry of the collection (or the one error) to the list, which is not cleared before, and
    // selects the first line.
    void setParentObj(clsErrors *errors);
    void setParentObj(const std::shared_ptr<clsError> &error);
    // Appends one more error to the list shown and selects it, so that its details are in view.
    void AddError(const std::shared_ptr<clsError> &error);

    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    void DataToBapi() {}
    void XX_ClearForm() {}
    // The entry whose details are shown; nullptr when no line is selected.
    std::shared_ptr<clsError> SelectedError() const;

private:
    void append(const std::shared_ptr<clsError> &error, int position);
    void XX_LoadDetails();

    QListWidget *m_lstErrors;
    basisTextbox *m_txtNR;
    basisTextbox *m_txtObjekt;
    basisTextbox *m_txtRoutine;
    basisTextbox *m_txtBenutzer;
    basisTextbox *m_txtDatum;
    basisTextbox *m_txtUhrzeit;
    basisTextbox *m_txtDatenbank;
    basisMultiline *m_txtZusatz;
    basisMultiline *m_txtOriginalmeldung;
    // The entries behind the list lines, in line order: a line keeps its error even when the collection is
    // emptied while the panel is still shown.
    std::vector<std::shared_ptr<clsError>> m_entries;
    bool m_readOnly = true;
};
