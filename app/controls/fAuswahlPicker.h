#pragma once
// The modal "Auswahl" dialog: the user picks one row of a query result, helped by a search line that finds a row
// by the beginning of a text in a chosen column; the caller reads the row's key and return value afterwards.

#include <QDialog>
#include <QPoint>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class basisTextbox;
class clsDbLayer;

namespace platform {
class DataGrid;
} // namespace platform

class fAuswahlPicker : public QDialog
{
    Q_OBJECT
public:
    explicit fAuswahlPicker(QWidget *parent = nullptr);
    ~fAuswahlPicker() override;

    // True until a row was chosen; also after closing the window.
    bool Cancel() const { return m_cancel; }

    // DisplayFields: "FIELD;Caption" parts joined by "|"; ReturnField: column names joined by "|". Without a
    // DBLayer the query runs on the open club. Values are bound to the "?" placeholders of SQL.
    Q_INVOKABLE void LoadData(const QString &SQL, const QString &ReturnField, const QString &ReturnKeyField,
                              const QString &DisplayFields, clsDbLayer *DBLayer = nullptr,
                              const QVariantList &Values = {});
    QString SelectedKeyField() const;
    void setSelectedKeyField(const QString &) {}
    // One return column: its value; several: each value followed by "|".
    QString SelectedReturnField() const;
    Q_INVOKABLE void LoadRes() {}
    // Finds the row whose column (the first one for "KEINEAHNUNG") begins with the value, without any question.
    Q_INVOKABLE void PreSelect(const QString &PreSelectColumnName, const QString &PreSelectValue);
    Q_INVOKABLE void Rebind();
    Q_INVOKABLE void SetSearchCombo(const QString &Text);

    // The controls, for the callers that change them and for tests.
    basisTextbox *txtsuchen() const { return m_txtsuchen; }
    QComboBox *cboSpalte() const { return m_cboSpalte; }
    platform::DataGrid *Grid() const { return m_grid; }

public Q_SLOTS:
    void cmdSuchen_Click();
    void cmdOK_Click();
    void cmdAbbrechen_Click();

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Find { Equal, NumericAtLeast, BeginsWith };
    // The first row from `from` on (display order) whose search-column cell meets the condition; 0: none.
    int findRow(const QString &key, const QString &text, Find condition, int from) const;
    // One search as the button and PreSelect run it; false when no row was accepted.
    bool searchRows(const QString &key, const QString &text, bool numeric, int startRow);
    void grdAuswahl_DblClick();
    void choose();

    basisTextbox *m_txtsuchen;
    QLabel *m_lblIn;
    QComboBox *m_cboSpalte;
    QPushButton *m_cmdSuchen;
    platform::DataGrid *m_grid;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdAbbrechen;

    bool m_cancel = true;
    QString m_returnKeyField;
    QStringList m_returnFields;
    QPoint m_lastMouseDown;
    // The row the last search accepted: "Suchen" again goes on below it instead of finding it once more.
    int m_lastFoundRow = 0;
};
