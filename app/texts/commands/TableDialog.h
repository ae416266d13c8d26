#pragma once
// The dialog that asks for the size of a new table ("Tabelle einfügen"): columns and rows on its page, each preset
// to 2. "OK" hides it so that the caller still reads the two numbers; "Abbrechen" marks it cancelled.

#include <QDialog>
#include <QWidget>

class basisTextbox;

namespace texts {

// The dialog's page with the two input fields.
class bapiTEXTTabelleEinfuegen : public QWidget
{
    Q_OBJECT
public:
    explicit bapiTEXTTabelleEinfuegen(QWidget *parent = nullptr);

    // The typed numbers; a text that is no whole number is reported to the error handler and counts as 0.
    int Spaltenanzahl() const;
    int Zeilenanzahl() const;

private:
    int number(const basisTextbox &field, const char *member) const;

    basisTextbox *m_columns = nullptr;
    basisTextbox *m_rows = nullptr;
};

class fTEXTTabelleEinfuegen : public QDialog
{
    Q_OBJECT
public:
    explicit fTEXTTabelleEinfuegen(QWidget *parent = nullptr);

    int Spaltenanzahl() const { return m_page->Spaltenanzahl(); }
    int Zeilenanzahl() const { return m_page->Zeilenanzahl(); }
    // True unless the dialog was left with "OK".
    bool Cancel() const { return m_cancel; }

private:
    bapiTEXTTabelleEinfuegen *m_page = nullptr;
    bool m_cancel = true;
};

} // namespace texts
