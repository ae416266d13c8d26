#pragma once
// The grid of the club's letter or list templates: title, author, creation and last change. A double click on a
// row names the template; Delete removes the current one when no letter was made from it and the user wrote it.

#include <memory>
#include <QWidget>

class clsTXDOKUMENTE;
class clsTXDOKUMENTEItem;

namespace platform {
class DataGrid;
}

namespace textscreens {

class bapiTEXTVORLAGEN : public QWidget
{
    Q_OBJECT
public:
    explicit bapiTEXTVORLAGEN(QWidget *parent = nullptr);

    const std::shared_ptr<clsTXDOKUMENTE> &ParentObj() const { return m_parentObj; }
    void setParentObj(std::shared_ptr<clsTXDOKUMENTE> templates);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }

    // The position (from 1) and the ID of the current row's template; 0 without a current row.
    int CurrentColIndex() const;
    qint32 CurrentID() const;
    // Reads the rows again, keeping the sort order and the current template.
    void Rebind();
    // Deletes the current template after the question and the checks.
    void Delete();

    platform::DataGrid *grid() const { return m_grid; }

Q_SIGNALS:
    void DblClick(int Colindex);

private:
    std::shared_ptr<clsTXDOKUMENTE> m_parentObj;
    bool m_readOnly = true;
    platform::DataGrid *m_grid;
};

} // namespace textscreens
