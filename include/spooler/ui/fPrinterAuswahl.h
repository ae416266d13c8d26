#pragma once
// The print options of the preview's print command: all documents, the current document or a range of its pages,
// and the number of copies. It opens on its choice: going into "Start:" or "Ende:" chooses "Seiten", so the cursor
// waits there only once the user goes there. "Seiten" that give no page of the current document are refused with a
// word, and the dialog stays open.

#include <QDialog>

class QLineEdit;
class QRadioButton;

class fPrinterAuswahl : public QDialog
{
    Q_OBJECT
public:
    explicit fPrinterAuswahl(QWidget *parent = nullptr);
    ~fPrinterAuswahl() override;

    // First and last document of the job; stored only.
    qint16 DokStart() const { return m_dokStart; }
    void setDokStart(qint16 value) { m_dokStart = value; }
    qint16 DokEnde() const { return m_dokEnde; }
    void setDokEnde(qint16 value) { m_dokEnde = value; }

    // True when the dialog was left with "Drucken".
    bool Drucken() const { return m_drucken; }
    // 3 pages, 2 current document, 1 all documents, 0 nothing chosen.
    qint16 ArtAuswahl() const;
    // The numbers at the start of the boxes, rounded; 0 for an empty or other text.
    qint16 SeiteVon() const;
    qint16 SeiteBis() const;
    qint32 Kopien() const;

    // The pages the current document has; the range of "Seiten" is held to them. 0 while not told.
    void setSeitenzahl(qint32 value) { m_seitenzahl = value; }
    // The pages that "Seiten" prints: an end below the start prints from page 1, an end past the last page up to the
    // last page, no start from page 1. Empty (von > bis) when no page of the document lies in the range.
    struct Seitenbereich
    {
        qint32 von = 1;
        qint32 bis = 0;
        bool leer() const { return von > bis; }
    };
    Seitenbereich Seiten() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdPrint_Click();

private:
    QRadioButton *m_alle;
    QRadioButton *m_aktuell;
    QRadioButton *m_seiten;
    QLineEdit *m_start;
    QLineEdit *m_ende;
    QLineEdit *m_kopien;
    qint32 m_seitenzahl = 0;
    qint16 m_dokStart = 0;
    qint16 m_dokEnde = 0;
    bool m_drucken = false;
    [[maybe_unused]] bool m_sortieren = true; // collated copies; there is no control for it
};
